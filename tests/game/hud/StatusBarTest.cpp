/*
 * Checks what the HUD tells the player: the match clock, the statistics button, the timed
 * operation bar, the count-down digit, the loadout picker and the killer's health. The clock tests
 * get a GameStatBar from makeBar and advance it with run, since the bar moves on through
 * updateInfo. The others show a box or view and let stepSeconds pass its time limits. Mode, phase,
 * network flags and player data are shared statics or singletons, so what a test changes is put
 * back by the fixture's destructor or by the test itself.
 */
#include <fmt/format.h>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/PlayerDataVo.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/ui/PopupTips.h"
#include "game/foundation/ui/UIMgr.h"
#include "game/foundation/util/TimeUtil.h"
#include "game/hud/BattleView.h"
#include "game/hud/ChangeBagView.h"
#include "game/hud/GameStatBar.h"
#include "game/hud/GeneralOperationBar.h"
#include "game/hud/KillerInfoView.h"
#include "game/match/qx_MPMaster.h"
#include "kit/events/qx_Gameplay.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

class StatusBarTest : public EngineTest {
protected:
    /// The battle's mode and phase outlive a test; the next one finds them as a new program has them.
    ~StatusBarTest() override {
        BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
    }

    // Mode and phase are set, and the battle reset, before the view is made. The caller gets a bar
    // inside a newly instantiated BattleView, so a test that calls this repeatedly has to destroy
    // the earlier one.
    GameStatBar& makeBar(GameModeType mode) {
        BattleMgr& battle = BattleMgr::getInstance();
        battle.selectGameMode = mode;
        battle.reset();
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
        // A battle begins well after the game has started.
        stepSeconds(2);
        SceneObject& view =
            instantiate("Prefab/UI/BattleView/BattleView", &UIMgr::getUICanvasByLayer(UILayerType::Game));
        return view.require<GameStatBar>("Panel/GameStatBar");
    }

    /// Steps the bar as the battle view does, one frame at a time.
    void run(GameStatBar& bar, float seconds) {
        // Counts in frames of a sixtieth of a second: 1.f / 60 gives exactly one update, and 10
        // gives 600.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            bar.updateInfo();
            step();
        }
    }
};

TEST_F(StatusBarTest, TheMatchClockCountsDownFrom480) {
    GameStatBar& bar = makeBar(GameModeType::TeamDeathMatch);
    // The first update already takes a second off, so 480 becomes 479, which reads 07:59. Ten more
    // seconds lead to about 469, or 470 with one tick lost, and the tolerance below takes in both.
    run(bar, 1.f / 60);
    EXPECT_EQ(bar.txtTime->text, "07:59");
    // A tick comes at the first frame a second after the last, so a few frames are lost over many seconds.
    run(bar, 10);
    EXPECT_NEAR(BattleMgr::getInstance().gameLength, 470, 1);
    EXPECT_EQ(bar.txtTime->text, TimeUtil::GetFormattedTime2(BattleMgr::getInstance().gameLength));
}

/// The statistics button opens the scoreboard of a battle with bots or of a match; a zombie game has none to open.
TEST_F(StatusBarTest, TheStatisticsButtonShowsOnlyWhereThereIsABoardToOpen) {
    const struct {
        GameModeType mode;
        bool online;
        bool botRoom;
        bool shown;
    } cases[] = {{GameModeType::TeamDeathMatch, false, false, false},
                 {GameModeType::ZombieMode, false, false, false},
                 {GameModeType::TeamDeathMatch, true, true, true},
                 {GameModeType::FreeForAll, true, false, true}};
    // Being online decides in these rows: both offline ones hide the button and both online ones
    // show it, with or without a bot room.
    for (const auto& c : cases) {
        qx_Gameplay::IsMultiplayer = c.online;
        BattleMgr::getInstance().isBotRoom = c.botRoom;
        GameStatBar& bar = makeBar(c.mode);
        run(bar, 1.f / 60);
        EXPECT_EQ(bar.btnOpenStat->object().activeSelf(), c.shown)
            << static_cast<int>(c.mode) << (c.online ? " online" : " offline") << (c.botRoom ? " bot room" : "");
        bar.object().destroyNow();
    }
    // The fixture's destructor restores the mode and the phase but not these two flags.
    qx_Gameplay::IsMultiplayer = false;
    BattleMgr::getInstance().isBotRoom = false;
}

TEST_F(StatusBarTest, TheSurvivalClockStandsStillUnderTheGameOverBox) {
    GameStatBar& bar = makeBar(GameModeType::ZombieMode);
    run(bar, 1.f / 60);
    EXPECT_EQ(bar.txtTime->text, "00:02");
    // This clock counts up: from 2, three more seconds bring it to about 5.
    run(bar, 3);
    const float survived = BattleMgr::getInstance().gameLength;
    EXPECT_NEAR(survived, 5, 1);

    qx_MPMaster::Phase = qx_MPMaster::GamePhase::BetweenGames;
    bar.showResult("GAME OVER");
    // The bar is still updated 300 times here. Outside the Playing phase that must neither move
    // the clock, hence the exact comparison, nor write the time over the result.
    run(bar, 5);
    EXPECT_EQ(BattleMgr::getInstance().gameLength, survived);
    EXPECT_EQ(bar.txtTime->text, "GAME OVER");
}

TEST_F(StatusBarTest, TheOperationBarWaitsHalfASecondThenFillsInItsTime) {
    std::vector<int> finished;
    GeneralOperationBox::Show(
        "Invincible", OperationType::Open, [&](int code) { finished.push_back(code); }, 3);
    const Handle<GeneralOperationBar> bar = GeneralOperationBox::generalOperationBar;
    ASSERT_TRUE(bar);
    // The bar appears at 0.5 s and fills for 3 s. The looks fall at 0.45 s, still hidden; at 0.55
    // s, shown; at 2.05 s, where (2.05 - 0.5) / 3 is about 0.52; and at 3.65 s, past the end at
    // 3.5 s, when the handle is empty and the action has run once with code 0.
    stepSeconds(0.45f);
    EXPECT_FALSE(bar->parent->activeSelf());
    stepSeconds(0.1f);
    EXPECT_TRUE(bar->parent->activeSelf());
    EXPECT_EQ(bar->txtInfo->text, "Invincible");
    stepSeconds(1.5f);
    EXPECT_NEAR(bar->textImageBar->fill, 0.5f, 0.03f);
    stepSeconds(1.6f);
    EXPECT_FALSE(bar);
    EXPECT_EQ(finished, std::vector<int>{0});

    // A new bar takes the place of the old, whose action never runs.
    GeneralOperationBox::Show(
        "", OperationType::Open, [&](int code) { finished.push_back(code + 1); }, 3);
    GeneralOperationBox::Show("", OperationType::Open, {}, 1);
    // The second bar needs 0.5 + 1 = 1.5 s, so it is over by now. It has no action, so the list
    // still holds just the 0 from the first part.
    stepSeconds(2);
    EXPECT_EQ(finished, std::vector<int>{0});
}

TEST_F(StatusBarTest, TheOperationBarOfARespawnLiesUnderABoxThatIsOpen) {
    PopupMsgBox::Show("", "Msg");
    GeneralOperationBox::Show("Invincible", OperationType::Open, {}, 3);
    // Past the half second that the bar waits before it shows itself.
    stepSeconds(0.6f);
    EXPECT_LT(GeneralOperationBox::generalOperationBar->object().siblingIndex(),
              PopupMsgBox::popupMsgBoxView->object().siblingIndex())
        << "the bar runs across the box";
    PopupMsgBox::Hide();
}

TEST_F(StatusBarTest, ACountDownDigitLivesInTheHudForSixTenthsOfASecond) {
    BattleView& hud = BattleView::getInstance();
    hud.Open();
    PopupTips::showCDTimeTips("5", GameStatBar::kTipFontSize, GameStatBar::kTipOffset);
    ASSERT_EQ(hud.dynamicLayer->childCount(), 1) << "not among the HUD's own";
    SceneObject& digit = *hud.dynamicLayer->childAt(0);
    EXPECT_EQ(digit.require<ui::Text>("Text").text, "5");
    // At 0.5 s the digit is part way through its shrinking, and at 0.65 s it must be gone from the
    // layer.
    stepSeconds(0.5f);
    EXPECT_LT(digit.localScale().x, 1) << "it shrinks from 0.4 s";
    stepSeconds(0.15f);
    EXPECT_EQ(hud.dynamicLayer->childCount(), 0);
}

/// The picker opens on the bag in use and shows a bag's weapons each in the box of its class, whatever the order of
/// the bag's slots; a box that the bag leaves empty keeps what it showed. The bag chosen is the one for the next spawn.
TEST_F(StatusBarTest, TheLoadoutPickerShowsEachWeaponInTheBoxOfItsClassAndMakesTheChosenBagCurrent) {
    WeaponMgr::getInstance().loadWeaponsXml();
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    data.playerDataVo = std::make_unique<PlayerDataVo>();
    data.playerDataVo->bagWeaponListDic[2] = {{1, {11}}, {2, {6}}, {3, {9}}, {4, {8}}};
    // Bag 3 lists its slots out of order and has no slot 2. That gap is why the secondary box must
    // still show the P9 of bag 2 after the switch.
    data.playerDataVo->bagWeaponListDic[3] = {{4, {42, 8}}, {3, {10}}, {1, {21}}};
    data.curBagId = 2;
    ChangeBagView& picker = ChangeBagView::getInstance();
    picker.Open();
    step();
    const auto shown = [&](const char* box) {
        return picker.object().require<ui::Text>(std::string("Window/BagBox/") + box + "/TxtEquipName").text;
    };
    const auto named = [](const char* weapon) {
        return "<color=#FFFFFF>" + LocalizationText::GetText(weapon) + "</color>";
    };
    const auto tabChosen = [&](int bag) {
        const SceneObject& tab = *picker.object().find(fmt::format("Window/TabBag/BtnBag{}", bag));
        return tab.find("OutLine")->activeSelf();
    };
    EXPECT_EQ(picker.selectBagId, 2);
    EXPECT_TRUE(tabChosen(2));
    EXPECT_EQ(shown("BagPrimary"), named("M4"));
    EXPECT_EQ(shown("BagSecondary"), named("P9"));

    picker.onBagClick(3);
    EXPECT_TRUE(tabChosen(3));
    EXPECT_FALSE(tabChosen(2));
    EXPECT_EQ(shown("BagPrimary"), named("Longbow"));
    EXPECT_EQ(shown("BagMelee"), named("Machete"));
    EXPECT_EQ(shown("BagThrowable"), named("Flashbang"));
    EXPECT_EQ(shown("BagSecondary"), named("P9"));

    picker.onChangeClick();
    EXPECT_EQ(data.curBagId, 3);
    EXPECT_FALSE(picker.isOpen());
    // Picker and player data are reached through singletons, so the test removes what it made and
    // sets the bag number back to 1.
    picker.object().destroyNow();
    data.playerDataVo.reset();
    data.curBagId = 1;
}

TEST(KillerInfoViewTest, TheKillersHealthReadsInHundredths) {
    const std::pair<float, const char*> cases[] = {{10, "100"},  {7.34f, "74"}, {7.3f, "73"},
                                                   {0.05f, "1"}, {0, "0"},      {-2, "0"}};
    for (const auto& [health, text] : cases) EXPECT_EQ(KillerInfoView::healthText(health), text) << health;
}

}  // namespace
}  // namespace qv
