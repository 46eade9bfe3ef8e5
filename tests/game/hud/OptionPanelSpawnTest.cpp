/*
 * Checks whether the hero's qx_FPInput stays off while HUD panels cover the battle, and comes back
 * once they are gone. The fixture puts a hero in the battle under an open BattleView. The tests
 * then drive the panels through the view's own handlers and use setPlayerWeapon as the spawn,
 * reading the result through inputOn. optionMenu is a toggle, so its calls depend on the state
 * that the earlier ones left.
 */
#include "engine/input/Input.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/hud/BattleView.h"
#include "game/hud/KillerInfoView.h"
#include "game/match/qx_MPMaster.h"
#include "game/player/qx_FPController.h"
#include "game/player/qx_FPInput.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A battle's hero and its battle view, through which the option panel opens.
class OptionPanelSpawnTest : public EngineTest {
protected:
    // The initializer of battle has run before this body, so its address can be published here.
    // playerDataVo must exist before the bag is written into it, and curBagId names the bag filled
    // below.
    OptionPanelSpawnTest() {
        WeaponMgr::getInstance().loadWeaponsXml();
        PlayerDataMgr& data = PlayerDataMgr::getInstance();
        data.playerDataVo = std::make_unique<PlayerDataVo>();
        data.settingVo = std::make_unique<SettingVo>();
        data.curBagId = 1;
        data.playerDataVo->bagWeaponListDic[1] = {{1, {11}}, {2, {6}}};
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
        SceneController::instance = &battle;
        battle.hero = instantiate("Prefab/Model/Player/MainPlayerMobile", kZero, kNoRotation).get<qx_FPController>();
        view = &BattleView::getInstance();
        view->Open();
        step();
    }
    // Both are statics that outlive the fixture: a pointer left here would still name this test's
    // controller.
    ~OptionPanelSpawnTest() override {
        SceneController::instance = nullptr;
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
    }

    bool inputOn() const { return battle.hero->object().require<qx_FPInput>().enabled(); }

    SceneController& battle =
        build("components: [qx_MPItemList, SceneController: {enabled: false}]").require<SceneController>();
    BattleView* view = nullptr;
};

TEST_F(OptionPanelSpawnTest, ASpawnUnderTheOpenPanelLeavesTheInputOffUntilThePanelCloses) {
    battle.setPlayerWeapon();
    ASSERT_TRUE(inputOn());
    view->optionMenu();
    ASSERT_FALSE(inputOn());
    // The player died with the panel open and comes back under it, and again under the layout editor.
    battle.setPlayerWeapon();
    EXPECT_FALSE(inputOn()) << "under the option panel";
    view->onCustomButtonClick();
    step();
    battle.setPlayerWeapon();
    EXPECT_FALSE(inputOn()) << "under the layout editor";
    view->onExitCustomClick();
    // The input can come back here only if leaving the editor left the option panel open, so that
    // this toggle closes it.
    view->optionMenu();
    EXPECT_TRUE(inputOn());
    battle.setPlayerWeapon();
    EXPECT_TRUE(inputOn()) << "a spawn with the panel closed gives the input as before";
}

TEST_F(OptionPanelSpawnTest, ThePanelOrABoxClosedOverTheKillerPanelLeavesTheDeadPlayersInputOff) {
    battle.setPlayerWeapon();
    KillerInfoView& killer = KillerInfoView::getInstance();
    killer.Open();
    killer.showViewInfo(nullptr, nullptr, "CPU1", KillInfoVo{"CPU1", "Me", "M4", false, false});
    ASSERT_FALSE(inputOn());
    // Two toggles open the panel and close it again, which leaves the killer panel alone on view.
    view->optionMenu();
    view->optionMenu();
    EXPECT_FALSE(inputOn()) << "the option panel closed over the killer panel";
    Input::post(KeyEvent{Key::Escape, true});
    step();
    Input::post(KeyEvent{Key::Escape, false});
    step();
    ASSERT_TRUE(PopupMsgBox::popupMsgBoxView);
    PopupMsgBox::CancleOnClick();
    step();
    EXPECT_FALSE(inputOn()) << "the leave box cancelled over it";
    // The loadout picker takes over from the killer panel, and the player is still dead, so the
    // same pair of toggles must again leave the input off.
    killer.onChangeBagClick();
    view->optionMenu();
    view->optionMenu();
    EXPECT_FALSE(inputOn()) << "the loadout picker";
    battle.setPlayerWeapon();
    EXPECT_TRUE(inputOn()) << "the spawn closes both and gives it back";
}

}  // namespace
}  // namespace qv
