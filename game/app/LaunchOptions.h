#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/device/Screen.h"
#include "game/foundation/BuildSettings.h"

namespace qv {

/// What a program that runs the game is told on its command line.
struct LaunchOptions {
    enum class Program { Game, Driver };

    /// Nothing when the user asked for help, which has then been printed. A wrong option is an `Error`.
    static std::optional<LaunchOptions> parse(Program program, int argumentCount, const char* const* arguments);

    /// The settings file with the options laid over it.
    BuildSettings build;
    std::filesystem::path dataFolder;
    PixelSize size{1280, 720};
    bool offline = false;
    std::uint64_t seed = 0;
    std::string firstScene = "Start";
    /// One more folder of content, searched first.
    std::filesystem::path extraContent;
};

}  // namespace qv
