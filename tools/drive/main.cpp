/*
 * Answers each line of JSON on standard input with one line on standard output, until input ends
 * or the engine is quitting.
 */
#include <iostream>

#include "game/app/Launch.h"
#include "tools/drive/Driver.h"

int main(int argumentCount, char** arguments) {
    using namespace qv;
    return runProgram(LaunchOptions::Program::Driver, argumentCount, arguments, [](const LaunchOptions& options) {
        using Json = Driver::Json;
        Driver driver(options);
        for (std::string line; !Engine::quitting() && std::getline(std::cin, line);) {
            // Malformed JSON reaches the driver as a discarded value instead of throwing.
            const Json answer = driver.answer(Json::parse(line, nullptr, false));
            std::cout << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
        }
    });
}
