#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "game/battle/SceneController.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "tests/support/EngineTest.h"

namespace qv {

struct ReplyFeed {
    static void battleResult(const std::string& body, const Owner& battle) {
        UserMsgController::getInstance().onBattleResult(body, battle, "");
    }
};

namespace {

/// A battle that is only its controller, so that nothing but the reply can lead it back to the menu.
SceneController& quietBattle() {
    SceneObject& battle = SceneObject::create("Battle");
    battle.setActive(false);
    SceneController& controller = battle.add<SceneController>();
    SceneController::instance = &controller;
    return controller;
}

class BattleResultRefusal : public EngineTest {
protected:
    BattleResultRefusal() { writeContent("Scenes/Main.yaml", "objects: []"); }
    ~BattleResultRefusal() override {
        Time::setScale(1);
        PopupMsgBox::Hide();
    }
};

TEST_F(BattleResultRefusal, LeadsThatBattleBackAfterEightSecondsOfRealTimeAndGivesTheTimeBack) {
    // A refusal that comes after its battle has ended must not end the next one.
    SceneController& ended = quietBattle();
    ReplyFeed::battleResult(R"({"stat":"-1"})", ended);
    EXPECT_TRUE(PopupMsgBox::popupMsgBoxView);
    const Owner endedBattle = ended;
    ended.object().destroy();
    step();
    PopupMsgBox::Hide();
    // Nor put a box that nothing closes over the menu.
    ReplyFeed::battleResult(R"({"stat":"-1"})", endedBattle);
    EXPECT_FALSE(PopupMsgBox::popupMsgBoxView) << "the refusal of a battle that had ended blocks the game";
    SceneController& next = quietBattle();
    stepSeconds(10);
    EXPECT_NE(Scenes::current(), "Main") << "the refusal of a battle that had ended took the next one away";
    EXPECT_EQ(SceneController::instance.get(), &next);

    // The game stands still under the blocking box, yet the return comes on time and the menu runs again.
    Time::setScale(0);
    ReplyFeed::battleResult(R"({"stat":"-1"})", next);
    EXPECT_TRUE(PopupMsgBox::popupMsgBoxView);
    stepSeconds(7.8f);
    EXPECT_NE(Scenes::current(), "Main");
    EXPECT_EQ(Time::scale(), 0);
    stepSeconds(0.4f);
    step();
    EXPECT_EQ(Scenes::current(), "Main");
    EXPECT_EQ(Time::scale(), 1);
}

}  // namespace
}  // namespace qv
