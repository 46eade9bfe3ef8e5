/*
 * Drives the advertising service and the card it puts up, step by step. The callback given to each
 * show appends to one list, from which the tests read how many outcomes came, which ones and when.
 */
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/ads/AdCard.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

class AdCardTest : public EngineTest {
protected:
    AdCardTest() {
        Advertising::service().initialize("test");
        // The first test loads this scene while a card is open.
        writeContent("Scenes/Empty.yaml", "objects: []");
    }

    /// Starts a show and records its results.
    void show(std::string_view placement) {
        Advertising::service().show(placement, [this](ShowResult result) { results.push_back(result); });
    }
    // Looked up afresh on each call, since the card comes and goes; null means that no card is up.
    SceneObject* card() const { return World::find("AdCard(Clone)"); }

    std::vector<ShowResult> results;
};

TEST_F(AdCardTest, ARewardedCardFinishesAfterItsCountEvenWhileTheGameIsPaused) {
    ASSERT_TRUE(Advertising::service().isReady(Advertising::kRewarded));
    // With the time scale at 0, a countdown on game time would stand still, so the card has to
    // count in real time.
    Time::setScale(0);
    show(Advertising::kRewarded);
    step();
    ASSERT_NE(card(), nullptr);
    EXPECT_FALSE(Advertising::service().isReady(Advertising::kRewarded));
    EXPECT_EQ(card()->require<ui::Text>("Card/TxtCount").text, "5");

    Scenes::load("Empty");
    // This stops half a second before the end. The count still reads 1 then, so it rounds the
    // remaining time up.
    stepSeconds(AdCard::kRewardedSeconds - 0.5f);
    EXPECT_TRUE(results.empty());
    ASSERT_NE(card(), nullptr) << "a change of scene takes the card away";
    EXPECT_EQ(card()->require<ui::Text>("Card/TxtCount").text, "1");

    stepSeconds(1);
    EXPECT_THAT(results, testing::ElementsAre(ShowResult::Finished));
    EXPECT_EQ(card(), nullptr);
    EXPECT_TRUE(Advertising::service().isReady(Advertising::kRewarded));
}

TEST_F(AdCardTest, SkippingEndsItAtOnceAndEarnsNothing) {
    show(Advertising::kInterstitial);
    step();
    ASSERT_NE(card(), nullptr);
    card()->require<ui::Button>("Card/BtnSkip").clicked.emit();
    EXPECT_THAT(results, testing::ElementsAre(ShowResult::Skipped));
    // Waiting out the full length would bring a second result if skipping had left the countdown
    // running.
    stepSeconds(AdCard::kRewardedSeconds);
    EXPECT_THAT(results, testing::ElementsAre(ShowResult::Skipped)) << "one result per show";
}

TEST_F(AdCardTest, WhatCannotBeShownFailsLaterAndNeverInsideTheCall) {
    show(Advertising::kRewarded);
    // The first card is still open, so this second request fails, and so does the unknown
    // placement after it. Both failures arrive with the next step, while the first show has no
    // result yet.
    show(Advertising::kRewarded);
    show("banner");
    EXPECT_TRUE(results.empty());
    step();
    EXPECT_THAT(results, testing::ElementsAre(ShowResult::Failed, ShowResult::Failed));

    // Removing the card from outside ends the first show as failed, which makes the third result.
    card()->destroy();
    step(2);
    EXPECT_THAT(results, testing::ElementsAre(ShowResult::Failed, ShowResult::Failed, ShowResult::Failed));
}

TEST_F(AdCardTest, NothingIsReadyBeforeTheServiceIsInitialized) {
    // This drops the service the fixture has initialized; service() still gives one to ask, but it
    // has nothing ready.
    Advertising::replace(nullptr);
    EXPECT_FALSE(Advertising::service().isReady(Advertising::kRewarded));
    Advertising::service().initialize("");
    EXPECT_FALSE(Advertising::service().isReady(Advertising::kInterstitial));
}

}  // namespace
}  // namespace qv
