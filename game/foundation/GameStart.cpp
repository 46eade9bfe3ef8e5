/*
 * Runs the start scene: it turns the screen to landscape, settles the player's identity and the
 * stored login, and then loads the scene "Main". The load comes last so that the identifier is in
 * PlayerDataMgr before that scene needs it.
 */
#include "game/foundation/GameStart.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "game/foundation/DeviceIdGenerator.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/StoredLogin.h"

namespace qv {
namespace {

constexpr const char* kDeviceIdKey = "deviceId";

}  // namespace

QV_COMPONENT(GameStart, Component) {}

void GameStart::onWake() {
    Screen::setOrientation(Orientation::LandscapeRight);
}

void GameStart::onStart() {
    // Waking forced one landscape side; from here the device may turn to either.
    Screen::allowOrientations({Orientation::LandscapeLeft, Orientation::LandscapeRight});
    InitPlayerId();
    // An earlier version kept the account's password in the clear, and its logout left it there.
    StoredLogin::protectPassword();
    LoadMain();
}

void GameStart::InitPlayerId() {
    std::string deviceId = Device::settings().getText(kDeviceIdKey).value_or("");
    if (deviceId.empty()) {
        deviceId = DeviceIdGenerator::GenerateDeviceId();
        // Storing the result keeps the identifier stable when a later generation would differ, as
        // after a change of network adapter or with a random GUID.
        Device::settings().set(kDeviceIdKey, deviceId);
    }
    log::info("deviceId:{}", deviceId);
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    data.userId = data.deviceId = deviceId;
}

void GameStart::LoadMain() {
    log::info("LoadMain");
    Scenes::load("Main");
}

}  // namespace qv
