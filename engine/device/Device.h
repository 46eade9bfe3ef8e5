#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/SecretStore.h"
#include "engine/device/SettingsStore.h"
#include "engine/device/SystemLanguage.h"

namespace qv {

enum class Reachability { None, CarrierData, LocalNetwork };

struct NetworkAdapter {
    /// A cable or wireless adapter, as opposed to loopback, a tunnel or a modem.
    bool isEthernetOrWireless = false;
    /// Upper-case hexadecimal digits without separators; may be empty.
    std::string hardwareAddress;
};

/// What the game may ask of the machine that it runs on, the screen apart.
class Device {
public:
    /// The user's own folder for the data of the application `name`.
    static std::filesystem::path defaultDataFolder(std::string_view name);
    /// Makes `folder` the device's storage, creating it if need be; throws std::runtime_error when it cannot be
    /// written. Until then settings last for the run only and no secret is kept.
    static void openDataFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& dataFolder();
    static SettingsStore& settings();
    static SecretStore& secrets();

    static SystemLanguage systemLanguage();

    static Reachability reachability();
    static bool isOnline() { return reachability() != Reachability::None; }
    /// Makes the device report no network, whatever it has.
    static void setOffline(bool offline);
    /// Names a server, by URL or HOST:PORT, that the game will use. One on this machine can be reached without a
    /// network.
    static void noteServer(std::string_view address);

    /// In the system's order. Like machineName(), throws std::system_error when the system will not tell.
    static std::vector<NetworkAdapter> networkAdapters();
    static std::string machineName();
    static int processorCount();
    static int memoryMegabytes();
    /// What this process holds in memory now.
    static int usedMemoryMegabytes();

    /// Shows an http or https address in the user's browser, without waiting for it. Any other address is ignored.
    static void openPage(const std::string& url);
    /// Makes pages go to `opener` instead of the browser; an empty one restores the browser.
    static void setPageOpener(std::function<void(const std::string&)> opener);
};

}  // namespace qv
