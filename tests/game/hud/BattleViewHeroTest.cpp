/*
 * Follows the battle view through spawns, deaths, menus and popups, mostly to see whether the
 * hero's input is on when it should be. The fixture puts a hero, a loadout and an open view in
 * place, and each test calls setPlayerWeapon to act as a spawn. The option panel, the layout
 * editor, the killer panel and the leave box can each hold the input off, and closing one must not
 * release it while another still has a reason. Battle phase, controller instance, platform and
 * multiplayer flag are static and are put back after use.
 */
#include "engine/input/Input.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/hud/BattleView.h"
#include "game/hud/KillerInfoView.h"
#include "game/match/qx_MPMaster.h"
#include "game/player/qx_FPController.h"
#include "game/player/qx_FPInput.h"
#include "game/player/qx_KorvexMobileDemo.h"
#include "game/player/qx_PlayerDamageHandler.h"
#include "kit/events/qx_Gameplay.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A battle's hero, armed from a bag of rifle and pistol, and its battle view.
class BattleViewHeroTest : public EngineTest {
protected:
    // The catalogue and the player's bag come first, so that the hero and the view are made when
    // there are weapons to look up. Bag 1 is current, with weapon 11 in slot 1 and weapon 6 in
    // slot 2.
    BattleViewHeroTest() {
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
    ~BattleViewHeroTest() override {
        // The controller belongs to this test's scene, so the static pointer must not outlast it.
        SceneController::instance = nullptr;
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
    }

    bool inputOn() const { return battle.hero->object().require<qx_FPInput>().enabled(); }

    // As a member initialiser this runs before the constructor's body, which already needs the
    // controller. The component is built disabled, and the tests call what they need from it
    // directly.
    SceneController& battle =
        build("components: [qx_MPItemList, SceneController: {enabled: false}]").require<SceneController>();
    BattleView* view = nullptr;
};

TEST_F(BattleViewHeroTest, ASpawnUnderTheOpenPanelLeavesTheInputOffUntilThePanelCloses) {
    battle.setPlayerWeapon();
    ASSERT_TRUE(inputOn());
    // The same call opens and closes the panel, so the number of calls matters throughout these
    // tests.
    view->optionMenu();
    ASSERT_FALSE(inputOn());
    // The player died with the panel open and comes back under it, and again under the layout editor.
    battle.setPlayerWeapon();
    EXPECT_FALSE(inputOn()) << "under the option panel";
    view->onCustomButtonClick();
    step();
    battle.setPlayerWeapon();
    EXPECT_FALSE(inputOn()) << "under the layout editor";
    // Leaving the editor is not enough, as the option panel is still open behind it; the toggle
    // after it closes that panel, and only then does the input return.
    view->onExitCustomClick();
    view->optionMenu();
    EXPECT_TRUE(inputOn());
    battle.setPlayerWeapon();
    EXPECT_TRUE(inputOn()) << "a spawn with the panel closed gives the input as before";
}

TEST_F(BattleViewHeroTest, ThePanelOrABoxClosedOverTheKillerPanelLeavesTheDeadPlayersInputOff) {
    battle.setPlayerWeapon();
    KillerInfoView& killer = KillerInfoView::getInstance();
    killer.Open();
    killer.showViewInfo(nullptr, nullptr, "CPU1", KillInfoVo{"CPU1", "Me", "M4", false, false});
    ASSERT_FALSE(inputOn());
    // Opened and closed at once: the closing half is what could wrongly give a dead player the
    // input.
    view->optionMenu();
    view->optionMenu();
    EXPECT_FALSE(inputOn()) << "the option panel closed over the killer panel";
    // Press and release go into separate frames, so the key is seen going down and is up again
    // afterwards.
    Input::post(KeyEvent{Key::Escape, true});
    step();
    Input::post(KeyEvent{Key::Escape, false});
    step();
    ASSERT_TRUE(PopupMsgBox::popupMsgBoxView);
    PopupMsgBox::CancleOnClick();
    step();
    EXPECT_FALSE(inputOn()) << "the leave box cancelled over it";
    // The killer panel now gives way to the loadout picker, which has to hold the input off in the
    // same way.
    killer.onChangeBagClick();
    view->optionMenu();
    view->optionMenu();
    EXPECT_FALSE(inputOn()) << "the loadout picker";
    battle.setPlayerWeapon();
    EXPECT_TRUE(inputOn()) << "the spawn closes both and gives it back";
}

TEST_F(BattleViewHeroTest, ADesktopsWeaponSlotsGoWithTheWeaponsAtADeath) {
    // The platform is set before the view is made again, because the fixture's view was built
    // without it.
    Main::platform = PlatformType::PC;
    view->object().destroyNow();
    step();
    view = &BattleView::getInstance();
    view->Open();
    battle.setPlayerWeapon();
    // Gives the view time to show the equipped weapons; without the two checks below, slots that
    // never appeared would pass as hidden later.
    step(30);
    const auto shown = [this](int slot) {
        return view->weaponView->child(fmt::format("WeaponItem{}", slot)).activeSelf();
    };
    ASSERT_TRUE(shown(1));
    ASSERT_TRUE(shown(2));
    // Past the spawn's protection.
    stepSeconds(5);
    auto& handler = *battle.hero->object().getInChildren<qx_PlayerDamageHandler>(Inactive::Include);
    // Damage equal to the current health is exactly enough to kill, with the hero as its own
    // source.
    handler.Damage(
        qx_DamageInfo(handler.CurrentHealth(), &battle.hero->object(), &battle.hero->object(), DamageType::KillZone));
    step();
    ASSERT_TRUE(battle.hero->Player().Dead.active());
    // One more frame lets the view notice the death before its slots are read.
    step();
    // Slots 3 and 4 are checked as well, though the loadout fills only 1 and 2.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_FALSE(shown(slot)) << slot;
    Main::platform = PlatformType::Mobile;
}

TEST_F(BattleViewHeroTest, ATeamSwitchClosesThePanelWhicheverMenuButtonOpenedIt) {
    battle.setPlayerWeapon();
    SceneObject& touch = build(
        "{components: [Canvas, qx_KorvexMobileDemo: {TouchLookPad: LookPad}],"
        " children: [{name: LookPad, components: [Box, TouchLookPad]}]}");
    battle.uiRootMobile = &touch;
    auto& menu = touch.require<qx_KorvexMobileDemo>();
    qx_Gameplay::IsMultiplayer = true;
    // A failed ASSERT in here leaves only the lambda, not the test; the checks after the call
    // still run.
    const auto switchTeam = [this] {
        view->onSwitchTeamClick();
        ASSERT_TRUE(PopupMsgBox::popupMsgBoxView);
        PopupMsgBox::OkOnClick();
        step();
    };
    // Both ways in open the same panel, and the second round also shows that the first left
    // everything ready to be opened again.
    for (const bool touchMenu : {true, false}) {
        SCOPED_TRACE(touchMenu ? "the touch controls' menu" : "the pause button");
        if (touchMenu) {
            menu.ToggleMenu();
        } else {
            view->onPauseClick();
        }
        ASSERT_TRUE(view->optionView->activeSelf());
        switchTeam();
        EXPECT_FALSE(view->optionView->activeSelf());
        EXPECT_TRUE(view->isShowUI);
        EXPECT_TRUE(touch.activeSelf()) << "the touch controls are back";
        EXPECT_TRUE(inputOn());
    }
    qx_Gameplay::IsMultiplayer = false;
}

}  // namespace
}  // namespace qv
