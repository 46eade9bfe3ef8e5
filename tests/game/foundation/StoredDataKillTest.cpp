#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/DailyProgress.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/StoredLogin.h"
#include "game/hud/CustomUILayout.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StoredSettings.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 40;
constexpr int kMostSaves = 1'000'000;
constexpr int kCustomizations = 6;

PlayerDataMgr& data() {
    return PlayerDataMgr::getInstance();
}

/// The player that each run of the game starts with, read from the device's storage.
void startPlayer() {
    data().setUserInfo("device-A", "Ada", 0, 0, 0, 0, "", "1|2|3|4|5|6");
    data().loadPlayerData();
    for (const WeaponPo* weapon : WeaponMgr::getInstance().weaponList) {
        PlayerDataMgr::player().buyWeaponList.push_back(weapon->id);
    }
    data().loadPlayerData();
}

const WeaponPo& weaponFor(int save) {
    const int type = save % 2 == 0 ? WeaponEquipType::Primary : WeaponEquipType::Secondary;
    std::vector<const WeaponPo*> weapons = WeaponMgr::getInstance().weaponList;
    std::erase_if(weapons, [type](const WeaponPo* weapon) { return weapon->type != type; });
    // The catalogue's own order follows what is owned and equipped.
    std::ranges::sort(weapons, {}, &WeaponPo::id);
    return *weapons.at(static_cast<std::size_t>(save / 2) % weapons.size());
}

CustomUILayout::Layout layoutFor(int save, float scale) {
    CustomUILayout::Layout layout{};
    for (int k = 0; k < CustomUILayout::kCount; ++k) layout[k] = Vec3(save * scale, k * scale, save % 7);
    return layout;
}

/// One of the saves that the game makes, as the menus and the ends of battles make them; each is one thing that the
/// player did, and must be kept whole or not at all.
void save(int number) {
    const int bag = number % WeaponMgr::kBagCount + 1;
    const int figure = number % 5;
    switch (number % 8) {
        case 0: data().setSPBattleData(figure + 3, figure, number % 2, 1, figure + 1, figure % 2, figure % 3, 2); break;
        case 1: DailyProgress::addBattle(number % 3 == 0, figure + 1); break;
        case 2: data().setZombieBattleData(number, figure + 2); break;
        case 3: WeaponMgr::getInstance().equipWeapon(weaponFor(number), bag); break;
        case 4: WeaponMgr::setWeaponCamouflage(weaponFor(number), number % kCustomizations + 1, bag); break;
        case 5: CustomUILayout::store(layoutFor(number, 1.5f), layoutFor(number, 0.25f)); break;
        case 6: Device::settings().set("MouseSensitivity", figure + 1); break;
        default: StoredLogin::setAccount(fmt::format("account-{}", number), fmt::format("pw-{}", number)); break;
    }
}

/// What a game that was never stopped keeps after that many saves.
std::vector<std::string> storedAfter(int saves) {
    const ScratchFolder folder;
    Device::openDataFolder(folder.path());
    startPlayer();
    for (int number = 1; number <= saves; ++number) save(number);
    return storedSettings(folder.path());
}

/// In a child process: starts the game, which keeps a copy of its settings, then saves one thing after another; it
/// reports its start as save 0, and then each save that has returned.
[[noreturn]] void saveUntilKilled(const fs::path& folder, int report) {
    try {
        for (int number = 0; number < kMostSaves; ++number) {
            if (number == 1) {
                Device::openDataFolder(folder);
                startPlayer();
            }
            if (number > 0) save(number);
            if (write(report, &number, sizeof number) != sizeof number) _exit(2);
        }
    } catch (const std::exception& failure) {
        fmt::print(stderr, "the saving child failed: {}\n", failure.what());
    }
    _exit(1);
}

/// Kills a game that saves without pause, after a delay in microseconds; returns the last save that it finished.
int killWhileSaving(const fs::path& folder, int delay) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        saveUntilKilled(folder, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    int last = -1;
    // The game is starting once it reports save 0.
    EXPECT_EQ(read(pipeEnds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
    for (int number = 0; read(pipeEnds[0], &number, sizeof number) == sizeof number;) last = number;
    close(pipeEnds[0]);
    return last;
}

TEST(StoredData, AGameKilledAtAnyMomentKeepsItsLastSaveOrTheOneUnderWayWhole) {
    Main::configure({});
    Main::platform = PlatformType::Mobile;
    const int errorsBefore = log::errorCount();
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delay(0, 25'000);
    std::map<int, std::vector<std::string>> expected;
    const auto after = [&](int saves) -> const std::vector<std::string>& {
        auto found = expected.find(saves);
        if (found == expected.end()) found = expected.emplace(saves, storedAfter(saves)).first;
        return found->second;
    };

    for (int kill = 0; kill < kKills; ++kill) {
        const ScratchFolder device;
        const int finished = killWhileSaving(device.path(), delay(random));
        ASSERT_GE(finished, 0);

        // The next start reads everything back, and finds exactly the saves before the kill, perhaps with the one
        // that was under way.
        Device::openDataFolder(device.path());
        startPlayer();
        const std::vector<std::string> found = storedSettings(device.path());
        if (const std::optional<std::string> account = StoredLogin::userId()) {
            EXPECT_EQ(StoredLogin::password(), "pw-" + account->substr(account->find('-') + 1))
                << "killed after save " << finished << ", the account kept another's password";
        }
        if (found != after(finished)) {
            EXPECT_EQ(found, after(finished + 1)) << "killed after save " << finished << ", a save was torn or lost";
        }
    }
    EXPECT_EQ(log::errorCount(), errorsBefore);
}

}  // namespace
}  // namespace qv
