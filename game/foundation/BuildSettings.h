#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

enum class PlatformType { Mobile = 1, PC = 2 };
enum class StoreType { None = 0, Steam = 1, Appstore = 2, GooglePlay = 3, Android = 4, Android_Tarsk = 5 };

/// By the enumerator's name.
std::optional<PlatformType> platformNamed(std::string_view name);
std::optional<StoreType> storeNamed(std::string_view name);
std::string_view nameOf(PlatformType platform);

/// What differs from one build or deployment to the next. It is read from a file under `settings/`, changed by the
/// program's options, and put in force by `Main::configure`.
struct BuildSettings {
    /// A missing or malformed file is an `Error`.
    static BuildSettings load(const std::filesystem::path& file);

    PlatformType platform = PlatformType::Mobile;
    StoreType store = StoreType::Android;
    bool debug = false;

    /// The account server's base address.
    std::string accountsUrl;
    /// A certificate to trust for the account server; empty for the system's own.
    std::filesystem::path certificate;
    std::string guestPassword;

    /// The room server as HOST:PORT, and the name under which this game's rooms are kept there.
    std::string roomsAddress;
    std::string applicationId;
    /// The same for players of the China region; empty for the two above.
    std::string chinaRoomsAddress;
    std::string chinaApplicationId;

    std::string advertisingId;
    std::string privacyPage;
    std::map<StoreType, std::string> storePages;
};

}  // namespace qv
