#include "engine/ui/Box.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "game/menus/PlayerDataView.h"
#include "tests/game/menus/RegisteredPlayerTest.h"

namespace qv {
namespace {

using RankingAndRewardTest = RegisteredPlayerTest;

TEST_F(RankingAndRewardTest, TheServersRankingShowsInThreeOrders) {
    const auto menuTitle = [] { return MainUI::instance->object().require<ui::Text>("TopMenu/TxtViewTitle").text; };
    MainUI::instance->onRankingClick();
    PlayerDataView& view = *PlayerDataView::instance;
    EXPECT_TRUE(view.object().child("RankTypeBar").activeSelf());
    EXPECT_EQ(menuTitle(), LocalizationText::GetText("Ranking"));
    ASSERT_TRUE(waitFor([] { return PlayerDataMgr::getInstance().rankingList.has_value(); }));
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
    EXPECT_TRUE(view.object().child("RankTypeBar/BtnKD/Select").activeSelf());
    EXPECT_FALSE(view.object().child("RankTypeBar/BtnKills/Select").activeSelf());

    view.onClickRanking();
    EXPECT_TRUE(view.object().child("TabPlayerData").activeSelf());
    EXPECT_FALSE(view.object().child("RankTypeBar").activeSelf());
    EXPECT_EQ(menuTitle(), LocalizationText::GetText("Profile"));
    view.onClickRanking();
    EXPECT_EQ(menuTitle(), LocalizationText::GetText("Ranking"));
}

TEST_F(RankingAndRewardTest, TheRewardPopupsAdvertisementAsksForThreeTimesTheBattlesBanknotes) {
    const int banknotes = PlayerDataMgr::player().banknote;
    PlayerDataMgr::getInstance().rewardList = {100, 200, 50};
    MainUI::instance->showViewInfo();
    ASSERT_TRUE(PopupReward::popupRewardView);
    PopupReward::playADOnClick();
    EXPECT_EQ(ads->shown.back(), "rewardedVideo");
    ASSERT_TRUE(waitFor([banknotes] { return PlayerDataMgr::player().banknote == banknotes + 600; }));
}

class RankingListTest : public MenuTest {
protected:
    RankingListTest() {
        Device::setOffline(true);
        enterMenu();
    }
};

TEST_F(RankingListTest, EveryOrderShowsItsRowsFromTheTopAndNoRowsOfALongerListBefore) {
    std::vector<RankingVo> received(40);
    for (int i = 0; i < 40; ++i) received[i] = {.name = fmt::format("<b>{}", i), .kills = 40 - i, .winRate = i * 1.f};
    PlayerDataMgr::getInstance().rankingList = received;
    MainUI::instance->onRankingClick();
    PlayerDataView& view = *PlayerDataView::instance;
    SceneObject& rows = view.object().child("TabRanking/RankingListScrollView/Viewport/Content");
    auto& slide = rows.require<ui::Box>();
    const auto shownRows = [&rows] {
        return std::ranges::count_if(rows.children(), [](const SceneObject* row) { return row->activeSelf(); });
    };

    const auto title = [&view] { return view.object().require<ui::Text>("TabRanking/RankingTitle/TxtMoney").text; };
    EXPECT_EQ(title(), LocalizationText::GetText("Wealth")) << "the columns are named before the list is shown";
    view.onClickKills();
    EXPECT_EQ(shownRows(), 40);
    slide.setPosition({0, 900});
    view.onClickWinRate();
    EXPECT_EQ(slide.position(), Vec2(0)) << "the best win rate is in view";
    EXPECT_EQ(rows.childAt(0)->require<ui::Text>("TxtPlayerName").text, "<b>39") << "a name is shown as it is";

    LocalizationText::SetLanguage("ru");
    SceneObjectUtil::setSceneObjectChildText(&view.object());
    EXPECT_EQ(title(), LocalizationText::GetText("numberOfMatches")) << "a new language names the columns on show";

    PlayerDataMgr::getInstance().rankingList->resize(5);
    view.onClickKD();
    EXPECT_EQ(shownRows(), 5);
}

}  // namespace
}  // namespace qv
