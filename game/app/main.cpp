/*
 * Runs the game in a window; the engine is built first, because launch needs it.
 */
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "game/app/Launch.h"

int main(int argumentCount, char** arguments) {
    using namespace qv;
    return runProgram(LaunchOptions::Program::Game, argumentCount, arguments, [](const LaunchOptions& options) {
        // The platform decides both the window's phone screen and whether the mouse acts as a
        // finger.
        const bool isPhone = options.build.platform == PlatformType::Mobile;
        Engine engine({.window = {.title = "Quorvane", .size = options.size, .phoneScreen = isPhone},
                       .audio = AudioOutput::Speakers});
        Input::setMouseIsFinger(isPhone);
        launch(options);
        engine.run();
    });
}
