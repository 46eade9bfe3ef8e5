#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "game/app/Launch.h"

int main(int argumentCount, char** arguments) {
    using namespace qv;
    return runProgram(LaunchOptions::Program::Game, argumentCount, arguments, [](const LaunchOptions& options) {
        Engine engine({.window = {"Quorvane", options.size}, .audio = AudioOutput::Speakers});
        Input::setMouseIsFinger(options.build.platform == PlatformType::Mobile);
        launch(options);
        engine.run();
    });
}
