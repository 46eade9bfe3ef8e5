/*
 * Turns the command line into options in two stages. The parser first fills variables that already
 * hold their defaults; then the settings file, whose path may itself be an option, is loaded and
 * the overrides are laid over it. Platform, store and size arrive as plain text and are checked
 * only in the second stage, where a wrong one becomes an Error.
 */
#include "game/app/LaunchOptions.h"

#include <CLI/CLI.hpp>
#include <random>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/device/Device.h"

namespace qv {
namespace {

// Both bounds are allowed values and hold for each side alone: 64x8192 passes, 63x720 does not.
constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 8192;

/// The options that change the settings file; empty where none was given.
struct Overrides {
    std::string platform, store, accounts, certificate, rooms;

    BuildSettings layOver(BuildSettings build) const {
        // An empty text leaves the file's value as it is.
        if (!platform.empty()) build.platform = known(platformNamed(platform), "platform", platform);
        if (!store.empty()) build.store = known(storeNamed(store), "store", store);
        if (!accounts.empty()) build.accountsUrl = accounts;
        if (!certificate.empty()) build.certificate = certificate;
        if (!rooms.empty()) build.roomsAddress = rooms;
        return build;
    }

    template <class T>
    static T known(std::optional<T> value, std::string_view kind, std::string_view name) {
        if (!value) throw Error("there is no {} \"{}\"", kind, name);
        return *value;
    }
};

PixelSize parseSize(const std::string& text) {
    const std::vector<std::string> sides = split(text, 'x');
    const auto side = [&](std::size_t index) {
        // A wrong number of parts or a side that is no number becomes 0, which is below the
        // smallest side, so one check catches all: "1280x720x2" has three parts and fails like
        // "0x720".
        const int pixels = sides.size() == 2 ? parseNumber<int>(sides[index]).value_or(0) : 0;
        if (pixels < kSmallestSide || pixels > kLargestSide) throw Error("\"{}\" is not a size like 1280x720", text);
        return pixels;
    };
    return {side(0), side(1)};
}

}  // namespace

std::optional<LaunchOptions> LaunchOptions::parse(Program program, int argumentCount, const char* const* arguments) {
    const bool isDriver = program == Program::Driver;
    LaunchOptions options;
    options.dataFolder = Device::defaultDataFolder("quorvane");
    // Without --seed the driver starts from 1, so that its runs draw the same numbers; the game
    // gets a new seed at each start.
    options.seed = isDriver ? 1 : std::random_device{}();
    std::filesystem::path settings = content::programFolder() / "settings" / "phone.yaml";
    std::string size = "1280x720";
    Overrides overrides;

    CLI::App app(isDriver ? "Quorvane without a window, stepped by JSON commands on standard input." : "Quorvane");
    // The parser keeps references to these variables and writes only those whose option is given.
    // They must therefore live until parse has returned.
    app.add_option("--settings", settings, "The build's settings file (default: settings/phone.yaml)");
    app.add_option("--platform", overrides.platform, "Mobile or PC");
    app.add_option("--store", overrides.store, "None, Steam, Appstore, GooglePlay, Android or Android_Tarsk");
    app.add_option("--data-dir", options.dataFolder, "Where settings, statistics and screenshots are kept");
    app.add_option("--accounts", overrides.accounts, "The account server's base address");
    app.add_option("--certificate", overrides.certificate, "A certificate to trust for the account server");
    app.add_option("--rooms", overrides.rooms, "The room server, as HOST:PORT");
    app.add_flag("--offline", options.offline, "Behave as if there were no network");
    app.add_option("--size", size, "The screen's size, as WxH");
    // The game does not know these options, so giving it one is a parse error.
    if (isDriver) {
        app.add_option("--seed", options.seed, "The seed of the game's random numbers");
        app.add_option("--scene", options.firstScene, "Begin in this scene");
        app.add_option("--content", options.extraContent, "A folder of content to search before the game's own");
    }

    try {
        app.parse(argumentCount, arguments);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError in CLI11, so its handler must stand first, or a
        // request for help would end as an Error.
        fmt::print("{}", app.help());
        return std::nullopt;
    } catch (const CLI::ParseError& failure) {
        throw Error("{}", failure.what());
    }
    options.build = overrides.layOver(BuildSettings::load(settings));
    options.size = parseSize(size);
    return options;
}

}  // namespace qv
