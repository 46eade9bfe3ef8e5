/*
 * Applies parsed options to the engine, and runs a program's body so that a standard exception
 * ends as an exit status.
 */
#include "game/app/Launch.h"

#include <csignal>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/device/Device.h"
#include "game/foundation/Main.h"

namespace qv {

void launch(const LaunchOptions& options) {
    if (!options.extraContent.empty()) content::addFolder(options.extraContent);
    // The seed, like the folders and the build, is set before the scene is asked for, so that the
    // scene starts with them.
    rng() = Random(options.seed);
    Device::openDataFolder(options.dataFolder);
    Device::setOffline(options.offline);
    Main::configure(options.build);
    Scenes::load(options.firstScene);
}

int runProgram(LaunchOptions::Program program, int argumentCount, const char* const* arguments,
               const std::function<void(const LaunchOptions&)>& run) {
    // A server that hangs up must fail one request, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        // A request for help yields no options; run is then skipped and the exit status is still
        // success.
        if (const auto options = LaunchOptions::parse(program, argumentCount, arguments)) run(*options);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}: {}\n", std::filesystem::path(arguments[0]).filename().string(), failure.what());
        return EXIT_FAILURE;
    }
}

}  // namespace qv
