/*
 * Drives the ranking tab, the reward popup and the profile's rates through the main screen, then
 * reads the scene objects that result. Tests that need replies from the account server run as a
 * registered player and step frames until the reply is in. The ranking-list tests run offline and
 * write the list or the player's record into PlayerDataMgr themselves. The views read that shared
 * data when they open or change their order, so a test has to set it before the click that should
 * show it.
 */
#include "engine/ui/Box.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "game/menus/PlayerDataView.h"
#include "tests/game/menus/RegisteredPlayerTest.h"

namespace qv {
namespace {

using RankingAndRewardTest = RegisteredPlayerTest;

TEST_F(RankingAndRewardTest, TheServersRankingShowsInThreeOrders) {
    // Looked up afresh at each call, because the same title object changes its text as the view
    // switches between ranking and profile.
    const auto menuTitle = [] { return MainUI::instance->object().require<ui::Text>("TopMenu/TxtViewTitle").text; };
    MainUI::instance->onRankingClick();
    PlayerDataView& view = *PlayerDataView::instance;
    EXPECT_TRUE(view.object().child("RankTypeBar").activeSelf());
    EXPECT_EQ(menuTitle(), LocalizationText::GetText("Ranking"));
    ASSERT_TRUE(waitFor([] { return PlayerDataMgr::getInstance().rankingList.has_value(); }));
    // The wait ends as soon as the data is there; one more frame gives the view its chance to turn
    // it into rows.
    step();
    SceneObject& rows = view.object().child("TabRanking/RankingListScrollView/Viewport/Content");
    ASSERT_GE(rows.childCount(), 1);
    EXPECT_EQ(rows.childAt(0)->require<ui::Text>("TxtRank").text, "1");
    const auto title = [&view] { return view.object().require<ui::Text>("TabRanking/RankingTitle/TxtMoney").text; };
    EXPECT_EQ(title(), LocalizationText::GetText("Wealth"));
    view.onClickWinRate();
    EXPECT_EQ(view.currRankingType(), RankingType::WinRate);
    EXPECT_EQ(title(), LocalizationText::GetText("numberOfMatches"));
    view.onClickKD();
    EXPECT_EQ(title(), LocalizationText::GetText("death"));
    // Kills is the order the tab opens in, so its mark must be gone once KD carries one.
    EXPECT_TRUE(view.object().child("RankTypeBar/BtnKD/Select").activeSelf());
    EXPECT_FALSE(view.object().child("RankTypeBar/BtnKills/Select").activeSelf());

    // The one handler works as a switch: the first call leads from the ranking to the profile, the
    // next one back again, and the menu title follows both times.
    view.onClickRanking();
    EXPECT_TRUE(view.object().child("TabPlayerData").activeSelf());
    EXPECT_FALSE(view.object().child("RankTypeBar").activeSelf());
    EXPECT_EQ(menuTitle(), LocalizationText::GetText("Profile"));
    view.onClickRanking();
    EXPECT_EQ(menuTitle(), LocalizationText::GetText("Ranking"));
}

TEST_F(RankingAndRewardTest, TheRewardPopupsAdvertisementAsksForThreeTimesTheBattlesBanknotes) {
    const int banknotes = PlayerDataMgr::player().banknote;
    // The middle entry is the banknotes: 3 × 200 gives the 600 expected below, while the first
    // entry would give 300 and the last 150.
    PlayerDataMgr::getInstance().rewardList = {100, 200, 50};
    MainUI::instance->showViewInfo();
    ASSERT_TRUE(PopupReward::popupRewardView);
    PopupReward::playADOnClick();
    EXPECT_EQ(ads->shown.back(), "rewardedVideo");
    // The balance must be exactly 600 above the one read before the popup; any other amount makes
    // the wait run out and fail.
    ASSERT_TRUE(waitFor([banknotes] { return PlayerDataMgr::player().banknote == banknotes + 600; }));
}

TEST_F(RankingAndRewardTest, ABattleThatEarnedNoBanknotesOffersNoAdvertisementForThem) {
    // The last entry is not 0, so there is still a reward to show, and the OK button must stay as
    // the way out.
    PlayerDataMgr::getInstance().rewardList = {0, 0, 40};
    MainUI::instance->showViewInfo();
    ASSERT_TRUE(PopupReward::popupRewardView);
    EXPECT_FALSE(PopupReward::popupRewardView->object().child("BG/BtnPlayAD").activeSelf());
    EXPECT_TRUE(PopupReward::popupRewardView->object().child("BG/BtnOK").activeSelf());

    // The popup is reached through a static pointer, so the first one has to go before the next
    // assertion can speak for the second.
    PopupReward::Hide();
    // Only the middle entry differs from the case above, which shows that it alone decides about
    // the button.
    PlayerDataMgr::getInstance().rewardList = {0, 10, 40};
    MainUI::instance->showViewInfo();
    ASSERT_TRUE(PopupReward::popupRewardView);
    EXPECT_TRUE(PopupReward::popupRewardView->object().child("BG/BtnPlayAD").activeSelf());
}

class RankingListTest : public MenuTest {
protected:
    RankingListTest() {
        // Set before the menu is entered, so the menu already starts offline and the ranking is
        // just what a test puts there.
        Device::setOffline(true);
        enterMenu();
    }
};

TEST_F(RankingListTest, EveryOrderShowsItsRowsFromTheTopAndNoRowsOfALongerListBefore) {
    std::vector<RankingVo> received(40);
    // Row i has 40 - i kills and a win rate of i, so the two orders are exact opposites: kills
    // puts "<b>0" first, win rate "<b>39". The unclosed tag shows whether a name is treated as
    // markup.
    for (int i = 0; i < 40; ++i) received[i] = {.name = fmt::format("<b>{}", i), .kills = 40 - i, .winRate = i * 1.f};
    PlayerDataMgr::getInstance().rankingList = received;
    MainUI::instance->onRankingClick();
    PlayerDataView& view = *PlayerDataView::instance;
    SceneObject& rows = view.object().child("TabRanking/RankingListScrollView/Viewport/Content");
    auto& slide = rows.require<ui::Box>();
    // Counts active rows rather than children, so rows that are kept but hidden after a longer
    // list do not count.
    const auto shownRows = [&rows] {
        return std::ranges::count_if(rows.children(), [](const SceneObject* row) { return row->activeSelf(); });
    };

    const auto title = [&view] { return view.object().require<ui::Text>("TabRanking/RankingTitle/TxtMoney").text; };
    EXPECT_EQ(title(), LocalizationText::GetText("Wealth")) << "the columns are named before the list is shown";
    view.onClickKills();
    EXPECT_EQ(shownRows(), 40);
    // Stands for a player who has scrolled down; without a reset on the change of order, the top
    // rows would stay out of view.
    slide.setPosition({0, 900});
    view.onClickWinRate();
    EXPECT_EQ(slide.position(), Vec2(0)) << "the best win rate is in view";
    EXPECT_EQ(rows.childAt(0)->require<ui::Text>("TxtPlayerName").text, "<b>39") << "a name is shown as it is";

    // The win-rate order is on show at this point, so the heading must come back as its own in
    // Russian, not as the Wealth one the tab opened with.
    LocalizationText::SetLanguage("ru");
    SceneObjectUtil::setSceneObjectChildText(&view.object());
    EXPECT_EQ(title(), LocalizationText::GetText("numberOfMatches")) << "a new language names the columns on show";

    // The stored list shrinks from 40 to 5 with no message sent, so choosing an order must read it
    // again and leave 35 earlier rows out of sight.
    PlayerDataMgr::getInstance().rankingList->resize(5);
    view.onClickKD();
    EXPECT_EQ(shownRows(), 5);
}

/// The list is asked for once a run, so one that came while no view was listening (before a battle, or while the
/// profile was closed) is what the tab shows when it opens, in the Kills order.
TEST_F(RankingListTest, ARankingThatCameWhileNoViewListenedShowsWhenItsTabOpens) {
    // The view is looked up at each call because this test outlives one: a reference taken here
    // would dangle after the second enterMenu.
    const auto shownRows = [] {
        const SceneObject& rows =
            PlayerDataView::instance->object().child("TabRanking/RankingListScrollView/Viewport/Content");
        return std::ranges::count_if(rows.children(), [](const SceneObject* row) { return row->activeSelf(); });
    };
    const auto killsMarked = [] {
        return PlayerDataView::instance->object().child("RankTypeBar/BtnKills/Select").activeSelf();
    };
    MainUI::instance->onRankingClick();
    EXPECT_EQ(shownRows(), 0) << "nothing has come yet";
    MainUI::instance->doBackView();

    // The reply lands while the profile is closed, and its message is not heard.
    PlayerDataMgr::getInstance().rankingList = std::vector<RankingVo>(3);
    // Sent by hand with the controller as its sender, since offline no reply comes to trigger it.
    MessagerMgr::getInstance().sendMessage(&UserMsgController::getInstance(), MsgType::SHOW_RANKING_LIST);
    MainUI::instance->onRankingClick();
    EXPECT_EQ(shownRows(), 3);
    EXPECT_TRUE(killsMarked());

    // The menu of the next visit makes a new view, which has heard nothing.
    enterMenu();
    // Without this the checks below could pass on the old view, which has already shown the three
    // rows.
    ASSERT_FALSE(PlayerDataView::instance) << "the view went with the menu it was made in";
    MainUI::instance->onRankingClick();
    EXPECT_EQ(shownRows(), 3);
    EXPECT_TRUE(killsMarked());
    EXPECT_EQ(PlayerDataView::instance->object()
                  .require<ui::Text>("TabRanking/RankingListScrollView/Viewport/Content/0/TxtRank")
                  .text,
              "1");
}

/// The rates are worked out when the profile opens, each only from a divisor above 0, to two decimals.
TEST_F(RankingListTest, TheProfileWorksOutItsRatesWhenItOpensAndKeepsThemWithoutADivisor) {
    PlayerDataVo& player = PlayerDataMgr::player();
    // Expected from these counts: 7 / 3 is 2.33, 1 / 3 is 33.33% and 1 / 8 is 12.5%, with no
    // trailing zero.
    player.kills = 7;
    player.deaths = 3;
    player.wins = 1;
    player.matches = 3;
    player.hits = 1;
    player.shots = 8;
    player.spKills.set(4);
    // The single-play deaths are left unset, so there is no divisor and this earlier rate must
    // survive as 1.5, although there are 4 kills.
    player.spKillDeath = 1.5f;
    player.spWins.set(1);
    player.spMatches.set(8);
    // 3605 seconds are 1 hour, 0 minutes and 5 seconds, which makes "01:00:05".
    player.zombieLifeTime.set(3605);
    MainUI::instance->onPlayerDataClick();
    PlayerDataView& view = *PlayerDataView::instance;
    const auto shown = [&view](std::string_view item) {
        // The item's name fills both places of the path: "Kill" reads
        // TabPlayerData/ItemKill/TxtKill.
        return view.object().require<ui::Text>(fmt::format("TabPlayerData/Item{0}/Txt{0}", item)).text;
    };
    const std::pair<const char*, const char*> expected[] = {
        {"KillDeath", "2.33"},  {"WinRate", "33.33%"},          {"HitRate", "12.5%"}, {"SPKillDeath", "1.5"},
        {"SPWinRate", "12.5%"}, {"ZombieLifeTime", "01:00:05"}, {"Kill", "7"},        {"SPKill", "4"},
    };
    for (const auto& [item, text] : expected) EXPECT_EQ(shown(item), text) << item;
    EXPECT_FLOAT_EQ(player.killDeath, 2.33f) << "the record keeps what the profile shows";
    EXPECT_FALSE(view.object().child("BtnRanking").activeSelf()) << "offline there is no ranking to reach";

    // Reopened after the first death of single play: the rate follows.
    view.Close();
    // Now there is a divisor: 4 kills / 8 deaths replaces the kept 1.5 with 0.5.
    player.spDeaths.set(8);
    MainUI::instance->doBackView();
    MainUI::instance->onPlayerDataClick();
    EXPECT_EQ(shown("SPKillDeath"), "0.5");
}

}  // namespace
}  // namespace qv
