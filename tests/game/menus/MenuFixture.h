#pragma once

#include "engine/core/Scenes.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/menus/MainUI.h"
#include "game/menus/ShopMgr.h"
#include "kit/ads/Advertising.h"
#include "tests/support/EngineTest.h"

namespace qv {

/// Stands in for the advertising service: every placement is ready, and each show ends as the test says.
struct CountingAds : Advertising {
    void initialize(const std::string&) override {}
    bool isInitialized() const override { return true; }
    bool isReady(std::string_view) const override { return true; }
    void show(std::string_view placement, Done done) override {
        shown.emplace_back(placement);
        if (done) done(ending);
    }
    std::vector<std::string> shown;
    ShowResult ending = ShowResult::Finished;
};

/// The menu scene of a build, on a device of its own, with the network as the test says. The device's player has
/// accepted the privacy notice, as after a first start.
class MenuTest : public EngineTest {
protected:
    explicit MenuTest(PlatformType platform = PlatformType::Mobile, StoreType store = StoreType::GooglePlay,
                      PixelSize screen = {1280, 720})
        : EngineTest(screenOf(screen)) {
        Device::openDataFolder(device.path());
        Device::settings().set("ShowPrivacy", 1);
        BuildSettings build;
        build.platform = platform;
        build.store = store;
        build.guestPassword = "482917";
        build.advertisingId = "test";
        Main::configure(build);
        // The managers live for the whole program: each case is a first start, before any login, advertisement or
        // battle.
        PlayerDataMgr::getInstance() = {};
        ShopMgr::getInstance() = {};
        BattleMgr::getInstance() = {};
        PlayerDataMgr::getInstance().userId = PlayerDataMgr::getInstance().deviceId = "device-A";
        auto service = std::make_unique<CountingAds>();
        ads = service.get();
        Advertising::replace(std::move(service));
    }

    /// The game's own advertising and the build that was in force again, for whatever runs next.
    ~MenuTest() override {
        Advertising::replace(nullptr);
        Main::configure(buildBefore_);
        Main::platform = platformBefore_;
        Main::store = storeBefore_;
    }

    static Engine::Options screenOf(PixelSize size) {
        Engine::Options options;
        options.window.size = size;
        return options;
    }

    /// Loads the menu scene and runs its first frames.
    MainUI& enterMenu() {
        Scenes::load("Main");
        step(3);
        return *MainUI::instance;
    }

    /// Presses and releases Escape, a frame each.
    void escape() {
        Input::post(KeyEvent{Key::Escape, true});
        step();
        Input::post(KeyEvent{Key::Escape, false});
        step();
    }

    static SceneObject& button(std::string_view path) { return MainUI::instance->object().child(path); }
    static void click(std::string_view path) { button(path).require<ui::Button>().clicked.emit(); }
    /// The message box's text, or nothing when none is open.
    static std::string messageBox() {
        if (!PopupMsgBox::popupMsgBoxView) return "";
        return PopupMsgBox::popupMsgBoxView->object().require<ui::Text>("BG/Msg").text;
    }

    ScratchFolder device;
    CountingAds* ads = nullptr;

private:
    BuildSettings buildBefore_ = Main::settings();
    PlatformType platformBefore_ = Main::platform;
    StoreType storeBefore_ = Main::store;
};

}  // namespace qv
