/*
 * Turns a settings file into a BuildSettings value and translates between platform or store names
 * and their enumerators. Both name tables serve the public lookups, which return an empty optional
 * for an unknown name, and the loader, which treats one as a failure. Loading goes through the
 * file group by group, leaving the platform and store at their defaults when they are absent.
 */
#include "game/foundation/BuildSettings.h"

#include <fmt/format.h>

#include <span>

#include "engine/core/Data.h"

namespace qv {
namespace {

// The name comes first and the enumerator second; lookUp searches by the first, nameOf by the
// second.
template <class E>
using Named = std::pair<std::string_view, E>;

constexpr Named<PlatformType> kPlatforms[] = {{"Mobile", PlatformType::Mobile}, {"PC", PlatformType::PC}};
constexpr Named<StoreType> kStores[] = {
    {"None", StoreType::None},         {"Steam", StoreType::Steam},
    {"Appstore", StoreType::Appstore}, {"GooglePlay", StoreType::GooglePlay},
    {"Android", StoreType::Android},   {"Android_Tarsk", StoreType::Android_Tarsk},
};

template <class E>
std::optional<E> lookUp(std::span<const Named<E>> choices, std::string_view name) {
    const auto choice = std::ranges::find(choices, name, &Named<E>::first);
    return choice != choices.end() ? std::optional(choice->second) : std::nullopt;
}

// The strict form of lookUp for file contents. The failure is raised through the entry that held
// the name, and the dereference relies on that call not returning.
template <class E>
E requireChoice(std::span<const Named<E>> choices, std::string_view name, const Data& origin) {
    const std::optional<E> choice = lookUp(choices, name);
    if (!choice) origin.fail(fmt::format("unknown choice \"{}\"", name));
    return *choice;
}

}  // namespace

std::optional<PlatformType> platformNamed(std::string_view name) {
    return lookUp<PlatformType>(kPlatforms, name);
}

std::optional<StoreType> storeNamed(std::string_view name) {
    return lookUp<StoreType>(kStores, name);
}

// The search result is used without a test for the end, so each PlatformType needs a row in
// kPlatforms; a new enumerator must be added there too.
std::string_view nameOf(PlatformType platform) {
    return std::ranges::find(kPlatforms, platform, &Named<PlatformType>::second)->first;
}

BuildSettings BuildSettings::load(const std::filesystem::path& file) {
    const Data data = Data::load(file);
    // A setting that is newly read below needs its key in this list as well.
    data.allowKeys({"platform", "store", "debug", "accounts", "rooms", "advertisingId", "privacyPage", "storePages"});
    BuildSettings settings;
    if (const Data& name = data["platform"])
        settings.platform = requireChoice<PlatformType>(kPlatforms, name.text(), name);
    if (const Data& name = data["store"]) settings.store = requireChoice<StoreType>(kStores, name.text(), name);
    settings.debug = data["debug"].valueOr(false);

    const Data& accounts = data.at("accounts");
    accounts.allowKeys({"url", "certificate", "guestPassword"});
    settings.accountsUrl = accounts.at("url").text();
    settings.guestPassword = accounts.at("guestPassword").text();
    // A relative path is taken from the settings file's own folder, not the working directory:
    // "ca.pem" named in settings/test gives settings/ca.pem. An absolute path replaces the folder
    // entirely.
    if (const Data& certificate = accounts["certificate"])
        settings.certificate = file.parent_path() / certificate.text();

    const Data& rooms = data.at("rooms");
    rooms.allowKeys({"address", "applicationId", "chinaAddress", "chinaApplicationId"});
    settings.roomsAddress = rooms.at("address").text();
    settings.applicationId = rooms.at("applicationId").text();
    settings.chinaRoomsAddress = rooms["chinaAddress"].valueOr<std::string>({});
    settings.chinaApplicationId = rooms["chinaApplicationId"].valueOr<std::string>({});

    settings.advertisingId = data["advertisingId"].valueOr<std::string>({});
    settings.privacyPage = data["privacyPage"].valueOr<std::string>({});
    // The keys are store names, so they pass the same strict check as the "store" entry.
    for (const auto& [name, page] : data["storePages"].entries()) {
        settings.storePages[requireChoice<StoreType>(kStores, name, page)] = page.text();
    }
    return settings;
}

}  // namespace qv
