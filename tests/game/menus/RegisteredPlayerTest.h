/*
 * Brings a phone build to the menu with a guest registered on a test account server, and offers
 * helpers that wait for replies and find a task's row. The build settings and login kind must be
 * in place before enterMenu, which leads to the name prompt and then the first reward popup.
 */
#pragma once

#include <thread>

#include "game/foundation/data/StoredLogin.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/PopupInput.h"
#include "game/foundation/ui/PopupReward.h"
#include "game/menus/TaskView.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/support/AccountServer.h"

namespace qv {

/// A phone player who has just registered as the device's guest, against the account server program.
class RegisteredPlayerTest : public MenuTest {
protected:
    RegisteredPlayerTest() {
        BuildSettings build;
        build.platform = PlatformType::Mobile;
        build.store = StoreType::GooglePlay;
        build.accountsUrl = server.url();
        build.certificate = server.certificate();
        build.guestPassword = "482917";
        Main::configure(build);
        Device::noteServer(server.address());
        StoredLogin::setKind(LoginKind::Guest);
        enterMenu();
        // A constructor cannot use ASSERT, so a wait that fails here is recorded and the set-up
        // goes on.
        EXPECT_TRUE(waitFor([] { return static_cast<bool>(PopupInput::popupInputView); }));
        PopupInput::OkOnClick("Tasker");
        EXPECT_TRUE(waitFor([] { return PopupReward::popupRewardView && !LoadingBox::isShow; }));
        PopupReward::Hide();
    }

    bool waitFor(const std::function<bool()>& condition, float seconds = 8) {
        // The default gives at most 8 × 60 = 480 frames; the sleep lets real time pass for the
        // server to answer.
        for (int frame = 0; frame < seconds * 60 && !condition(); ++frame) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(12));
        }
        return condition();
    }

    /// The row of a task, by its id.
    static SceneObject* rowOf(int id) {
        for (SceneObject* row : TaskView::instance->object().child("TaskListScrollView/Viewport/Content").children()) {
            if (row->require<ui::Text>("TxtId").text == std::to_string(id)) return row;
        }
        return nullptr;
    }
    // The task must be listed: rowOf gives null for an unknown id, and it is dereferenced here.
    static ui::Button& claim(int id) { return rowOf(id)->require<ui::Button>("BtnReward"); }

    // Built before the constructor's body runs, which already reads its address and certificate.
    AccountServer server;
};

}  // namespace qv
