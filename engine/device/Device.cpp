/*
 * Holds the data folder with its stores, and answers questions about the machine and the user's
 * language from the environment and the system. `openDataFolder` replaces folder and stores
 * together; until then the path is empty and the settings are a default store. `openPage` goes to
 * the page opener if one is set, and otherwise starts a browser.
 */
#include "engine/device/Device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"

namespace qv {
namespace {

struct Storage {
    std::filesystem::path folder;
    std::unique_ptr<SettingsStore> settings = std::make_unique<SettingsStore>();
    SecretStore secrets;
};

Storage& storage() {
    static Storage instance;
    return instance;
}

std::function<void(const std::string&)>& pageOpener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

int megabytesOf(long pages) {
    // Multiplies before shifting, so it rounds down: 300 pages of 4096 bytes give 1.
    return static_cast<int>(pages * sysconf(_SC_PAGESIZE) >> 20);
}

}  // namespace

std::filesystem::path Device::defaultDataFolder(std::string_view name) {
    const std::filesystem::path dataHome = environment("XDG_DATA_HOME");
    // An unset or relative XDG_DATA_HOME falls back to the folder under HOME.
    return (dataHome.is_absolute() ? dataHome : std::filesystem::path(environment("HOME")) / ".local/share") / name;
}

void Device::openDataFolder(const std::filesystem::path& folder) {
    std::error_code failure;
    create_directories(folder, failure);
    if (failure) throw Error("cannot create the data folder {}: {}", folder.string(), failure.message());
    // Needs the folder to exist, hence after its creation. The absolute path holds even if the
    // working directory changes.
    const std::filesystem::path resolved = canonical(folder);
    // Both stores are built before the old ones are replaced, so a constructor that throws leaves
    // the storage as it was. References from an earlier `settings()` end here.
    storage() = {resolved, std::make_unique<SettingsStore>(resolved / "settings.db"), SecretStore(resolved)};
}

const std::filesystem::path& Device::dataFolder() {
    return storage().folder;
}

SettingsStore& Device::settings() {
    return *storage().settings;
}

SecretStore& Device::secrets() {
    return storage().secrets;
}

// The first variable that states a language wins: with LC_ALL=C and LANG=de_DE.UTF-8, the latter
// decides.
SystemLanguage Device::systemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A plain locale laid over the user's own, as scripts do, states no language.
        const std::string_view locale = environment(name);
        const bool isPlain = locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
        if (!isPlain) return languageOfLocale(locale);
    }
    return SystemLanguage::English;
}

int Device::processorCount() {
    return static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
}

int Device::memoryMegabytes() {
    return megabytesOf(sysconf(_SC_PHYS_PAGES));
}

int Device::usedMemoryMegabytes() {
    long totalPages = 0;
    long residentPages = 0;
    // The first two numbers are total and resident pages. If the file cannot be read, the result
    // is 0.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return megabytesOf(residentPages);
}

void Device::openPage(const std::string& url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) return;
    log::info("opening {}", url);
    if (pageOpener()) return pageOpener()(url);

    // The browser must not talk on the game's standard output, which may be a driver's channel.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
    std::string program = "xdg-open";
    // The arguments must be writable, hence the copies. No shell is involved, so the address
    // arrives as one argument whatever characters it holds.
    std::string address = url;
    char* const arguments[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    const int status = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);

    // `posix_spawnp` returns the error number instead of setting errno.
    if (status != 0) return log::warning("cannot start {}: {}", program, std::strerror(status));
    // Someone must wait for the child, or it stays a zombie until the game exits; a detached
    // thread does so without holding up the caller.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

// An empty function brings the browser back.
void Device::setPageOpener(std::function<void(const std::string&)> opener) {
    pageOpener() = std::move(opener);
}

}  // namespace qv
