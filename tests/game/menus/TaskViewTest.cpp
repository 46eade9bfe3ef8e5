/*
 * Checks that finishing a daily task and being paid for it are separate steps. The day's counters
 * are set before the menu opens, the rows are read back, and one claim is sent with the server
 * running and one after it has stopped. Only the first may reach the kept reward list and the
 * player's gold.
 */
#include <thread>

#include "game/foundation/data/StoredLogin.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupInput.h"
#include "game/foundation/ui/PopupReward.h"
#include "game/foundation/util/PrefsX.h"
#include "game/menus/TaskView.h"
#include "tests/game/menus/RegisteredPlayerTest.h"

namespace qv {
namespace {

using TaskViewTest = RegisteredPlayerTest;

TEST_F(TaskViewTest, AClaimCountsOnlyOnceTheServerHasCreditedIt) {
    Device::settings().set("DayWinCount", 1);
    Device::settings().set("DayKillCount", 12);
    MainUI::instance->onTaskClick();
    ASSERT_NE(rowOf(1), nullptr);
    EXPECT_EQ(rowOf(1)->siblingIndex(), 0) << "finished tasks come first";
    EXPECT_EQ(rowOf(2)->siblingIndex(), 1);
    // The count is shown uncapped: 12 kills against a goal of 10.
    EXPECT_EQ(rowOf(2)->require<ui::Text>("TxtFinished").text, "12/10");
    EXPECT_FALSE(claim(3).interactable) << "not finished";

    const int gold = PlayerDataMgr::player().gold;
    claim(1).clicked.emit();
    EXPECT_TRUE(PrefsX::GetIntArray(TaskView::kRewardListKey).empty()) << "nothing is kept before the server answers";
    step();
    // The button is locked while the request runs, so a second click cannot claim twice.
    EXPECT_FALSE(claim(1).interactable) << "a claim on its way, or made, cannot be sent again";
    ASSERT_TRUE(waitFor([] { return !LoadingBox::isShow; }));
    EXPECT_EQ(PrefsX::GetIntArray(TaskView::kRewardListKey), std::vector<int>{1});
    EXPECT_EQ(PlayerDataMgr::player().gold, gold + 2);
    EXPECT_FALSE(claim(1).interactable);
    EXPECT_EQ(claim(1).object().require<ui::Text>("Text").text, LocalizationText::GetText("Claimed"));

    // With no server the claim must end uncredited: the list still holds task 1 alone, and the
    // button unlocks.
    server.stop();
    claim(2).clicked.emit();
    step();
    ASSERT_TRUE(waitFor([] { return !LoadingBox::isShow; }, 20));
    EXPECT_EQ(PrefsX::GetIntArray(TaskView::kRewardListKey), std::vector<int>{1}) << "a claim that was not credited";
    EXPECT_TRUE(claim(2).interactable) << "and it may be claimed again";
}

}  // namespace
}  // namespace qv
