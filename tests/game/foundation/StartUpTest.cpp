/*
 * Checks how the game starts on a device: the choice of a device identifier, the form of the
 * account server's address, and what the Start and Main scenes leave behind. The first two tests
 * call static functions directly. The fixture gives the others an empty data folder, an offline
 * device and a blank player, after which they load the Start scene and step frames until the menu
 * is up. Settings, Main's configuration and the player manager are shared by the whole process, so
 * the fixture sets them again before each of its tests.
 */
#include <regex>
#include <stdexcept>

#include "engine/core/Scenes.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "game/foundation/DeviceIdGenerator.h"
#include "game/foundation/GameStart.h"
#include "game/foundation/Main.h"
#include "game/foundation/MarkAsPersistent.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/StoredLogin.h"
#include "game/menus/MainUI.h"
#include "net/Client.h"
#include "tests/support/AccountServer.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

TEST(DeviceId, TakesTheFirstCableOrWirelessAdapterAndFallsBackToTheNameThenAGuid) {
    const NetworkAdapter loopback{false, "000000000000"};
    const NetworkAdapter wireless{true, "0A1B2C3D4E5F"};
    const NetworkAdapter cable{true, "A0B1C2D3E4F5"};
    const NetworkAdapter unnamed{true, ""};
    struct Case {
        std::vector<NetworkAdapter> adapters;
        const char* expected;
    };
    // The first adapter flagged true decides, even when its address is empty. In the second row
    // the unnamed one ends the search, so the result is the machine's name and not the address of
    // the cable behind it.
    const Case cases[] = {
        {{loopback, wireless, cable}, "0A1B2C3D4E5F"},
        {{loopback, unnamed, cable}, "phone-7"},
        {{loopback}, "phone-7"},
        {{}, "phone-7"},
    };
    const auto machine = [] { return std::string("phone-7"); };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceIdGenerator::GenerateDeviceId([&] { return c.adapters; }, machine), c.expected);
    }

    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const auto refused = []() -> std::vector<NetworkAdapter> { throw std::runtime_error("no adapters"); };
    const auto nameless = []() -> std::string { throw std::runtime_error("no name"); };
    // An adapter query that throws skips the machine's name: `machine` could still answer
    // "phone-7", yet a GUID comes back.
    const std::string fromRefusal = DeviceIdGenerator::GenerateDeviceId(refused, machine);
    EXPECT_TRUE(std::regex_match(fromRefusal, guid)) << fromRefusal;
    EXPECT_TRUE(
        std::regex_match(DeviceIdGenerator::GenerateDeviceId([&] { return std::vector{unnamed}; }, nameless), guid));
    // The GUID differs from call to call, so it can serve as an identity only once it is stored.
    EXPECT_NE(DeviceIdGenerator::GenerateDeviceId(refused, machine), fromRefusal);
}

TEST(AccountServerAddress, TheServletsFollowTheBasePathGivenWithOrWithoutItsClosingSlash) {
    for (const char* given : {"https://accounts.test:8443/Quorvane", "https://accounts.test:8443/Quorvane/"}) {
        Main::configure({.accountsUrl = given});
        EXPECT_EQ(Main::settings().accountsUrl, "https://accounts.test:8443/Quorvane/") << given;
    }
    // The configuration is static and would otherwise carry this address into the tests that
    // follow.
    Main::configure({});
}

class StartUp : public EngineTest {
protected:
    StartUp() {
        Device::openDataFolder(device.path());
        Device::setOffline(true);
        Main::configure({});
        // The manager lives for the whole program: this is a first start, before any login.
        PlayerDataMgr::getInstance() = {};
    }
    // Although declared last, this member is built before the constructor's body runs, so its path
    // is ready for openDataFolder.
    ScratchFolder device;
};

TEST_F(StartUp, TheStartSceneNamesTheDeviceOnceAndTheMenuMakesOnePersistentMain) {
    Scenes::load("Start");
    ASSERT_TRUE(stepUntil([] { return Scenes::current() == "Main" && MainUI::instance; }, 5));
    const std::optional<std::string> deviceId = Device::settings().getText("deviceId");
    ASSERT_TRUE(deviceId && !deviceId->empty());
    EXPECT_EQ(PlayerDataMgr::getInstance().userId, *deviceId);
    EXPECT_TRUE(Screen::orientation() == Orientation::LandscapeLeft ||
                Screen::orientation() == Orientation::LandscapeRight);

    // Overwriting the stored identifier and running the step again shows that it is read back, not
    // generated a second time.
    Device::settings().set("deviceId", "kept-id");
    GameStart::InitPlayerId();
    EXPECT_EQ(Device::settings().getText("deviceId"), "kept-id") << "a stored identifier is never replaced";
    EXPECT_EQ(PlayerDataMgr::getInstance().deviceId, "kept-id");

    step(2);
    const Main* first = Main::instance.get();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->object().get<MarkAsPersistent>());
    // A later visit of the menu finds the first one, and leaves the service's settings as the run has made them.
    net::client().settings.applicationId = "changed in the run";
    // The scene is called "Main" before and after the reload, so its name can't tell when the new
    // menu is up. The handle turns false once the old menu is destroyed, which does.
    const Handle<MainUI> firstMenu = MainUI::instance;
    Scenes::load("Main");
    ASSERT_TRUE(stepUntil([&] { return !firstMenu && MainUI::instance; }, 5));
    step(2);
    EXPECT_EQ(Main::instance.get(), first);
    // Inactive objects are counted too, so a second Main that was merely switched off would show.
    EXPECT_EQ(World::findComponents<Main>(Inactive::Include).size(), 1u);
    EXPECT_EQ(net::client().settings.applicationId, "changed in the run");
}

TEST_F(StartUp, APasswordLeftInClearIsProtectedAtStartWhicheverWayInFollows) {
    // An earlier version kept the password in the settings themselves, and its logout left it there: no automatic
    // login will read it, and this start is offline.
    Device::settings().set("UserId", "ada");
    Device::settings().set("Password", "plain-pw-5521");
    Scenes::load("Start");
    ASSERT_TRUE(stepUntil([] { return Scenes::current() == "Main" && MainUI::instance; }, 5));
    EXPECT_FALSE(Device::settings().has("Password"));
    // Searching the files themselves also finds a copy that the settings no longer list.
    EXPECT_FALSE(anyFileHolds(device.path(), "plain-pw-5521"));
    EXPECT_EQ(StoredLogin::password(), "plain-pw-5521") << "the next account login still finds it";
}

}  // namespace
}  // namespace qv
