/*
 * Tests the rewarded advertisements with their guard, caps and waits, then the exchange of gold
 * for offers and the layout of the offer cards. The advertisement double lists what was shown and
 * ends each one as its ending field says, so a start that was refused is seen as a count that did
 * not grow. Time is moved on with stepSeconds, which makes the limits exact to test. The shop
 * manager is shared by the whole program, so the fixture resets it before entering the menu.
 */
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/foundation/data/LanguageType.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/menus/OrrinAdsController.h"
#include "game/menus/ShopMgr.h"
#include "game/menus/ShopView.h"
#include "tests/game/menus/MenuFixture.h"

namespace qv {
namespace {

class ShopTest : public MenuTest {
protected:
    ShopTest() {
        // The shop lives for the whole program; each case starts before any advertisement was shown.
        ShopMgr::getInstance() = {};
        Device::setOffline(true);
        enterMenu();
        // Past the guard that the first seconds of a run are under.
        stepSeconds(3);
        // Forgets whatever was shown while the menu started, so that the counts begin at 0.
        ads->shown.clear();
    }
    static ShopMgr& shop() { return ShopMgr::getInstance(); }
    int rewardedShown() const { return static_cast<int>(std::ranges::count(ads->shown, "rewardedVideo")); }
};

TEST_F(ShopTest, RewardedAdvertisementsKeepTheirGuardAndTheirCapsPerKind) {
    shop().playRewardedAd(true, false, true, AdType::OrrinAds);
    // 1.5 s is still within the guard between two starts; the 2.1 s used further down is past it.
    stepSeconds(1.5f);
    shop().playRewardedAd(true, false, true, AdType::OrrinAds);
    EXPECT_EQ(rewardedShown(), 1) << "two starts 1.5 s apart";

    // Started for nothing, these count towards the caps all the same.
    for (int watched = 1; watched < 20; ++watched) {
        // With the first gold advertisement these 19 make 20; the start refused by the guard did
        // not count.
        stepSeconds(2.1f);
        shop().playRewardedAd(false, false, false, AdType::OrrinAds);
    }
    ASSERT_EQ(rewardedShown(), 20);
    stepSeconds(2.1f);
    shop().playRewardedAd(true, false, true, AdType::OrrinAds);
    EXPECT_EQ(rewardedShown(), 20) << "gold is capped at 20";
    // Comes in the same moment as the refused gold start, so a refusal does not set the guard
    // running again.
    shop().playRewardedAd(false, true, true, AdType::OrrinAds);
    EXPECT_EQ(rewardedShown(), 21) << "banknotes go on to 100";
}

/// The texts of the floating tips that are up.
std::vector<std::string> tipsShown() {
    std::vector<std::string> texts;
    for (ui::Text* text : World::findComponents<ui::Text>()) {
        // Climbs from the text through its parents, as the name that marks a tip may sit on the
        // text or on an object above it; the break adds each text once.
        for (const SceneObject* node = &text->object(); node; node = node->parent()) {
            if (node->name().starts_with("PopupTxtTips")) {
                texts.push_back(text->text);
                break;
            }
        }
    }
    return texts;
}

/// Each watch button waits 30 s after the advertisement it started was watched, and says how long is left; while
/// that one never ended, it does not wait at all.
TEST_F(ShopTest, AWatchButtonWaitsThirtySecondsAfterAWatchedAdvertisementAndSaysHowLong) {
    MainUI::instance->onWatchADClick();
    ASSERT_EQ(rewardedShown(), 1);
    stepSeconds(10.4f);
    MainUI::instance->onWatchADClick();
    EXPECT_EQ(rewardedShown(), 1);
    // 30 - 10.4 leaves 19.6 s, which the tip gives as 20.
    EXPECT_EQ(tipsShown(), std::vector{LocalizationText::Format("Msg_12", 20)});

    // The shop's own button has its own wait.
    ShopView::getInstance().onWatchADClick();
    EXPECT_EQ(rewardedShown(), 2);

    ads->ending = ShowResult::Skipped;
    // Now 12.5 s after the main screen's advertisement: past the guard, so only the button's own
    // wait can refuse the next click.
    stepSeconds(2.1f);
    MainUI::instance->onWatchADClick();
    EXPECT_EQ(rewardedShown(), 2) << "the main screen's own wait is not over";
    // Brings the main screen's wait to 40.5 s. The advertisement then started is skipped, so after
    // it just the guard's 2.1 s have to pass.
    stepSeconds(28);
    MainUI::instance->onWatchADClick();
    EXPECT_EQ(rewardedShown(), 3) << "30 s after the main screen's last";
    stepSeconds(2.1f);
    MainUI::instance->onWatchADClick();
    EXPECT_EQ(rewardedShown(), 4) << "a skipped advertisement leaves no wait behind it";
}

TEST_F(ShopTest, OnlyAFinishedAdvertisementEndsTheWait) {
    ads->ending = ShowResult::Skipped;
    shop().playRewardedAd(true, false, true, AdType::OrrinAds);
    EXPECT_FALSE(shop().isPlayComplete);
    ads->ending = ShowResult::Failed;
    // The failing advertisement reports an error, which the fixture has to be told to expect.
    expectedErrors = 1;
    stepSeconds(2.1f);
    shop().playRewardedAd(true, false, true, AdType::OrrinAds);
    EXPECT_FALSE(shop().isPlayComplete);
    ads->ending = ShowResult::Finished;
    stepSeconds(2.1f);
    // Even an advertisement started for no reward sets the flag once it is watched to its end.
    shop().playRewardedAd(false, false, false, AdType::OrrinAds);
    EXPECT_TRUE(shop().isPlayComplete);
}

TEST_F(ShopTest, TheExchangeNeedsThePriceInGoldAndTheCasesSellNothing) {
    PlayerDataMgr::player().gold = 99;
    // 99 gold is 0.9 short: a price cut to a whole number would let this purchase through.
    const ShopItemPo dear{.id = 9, .type = 2, .num = 1000, .price = 99.9f};
    shop().buyShopItem(dear);
    EXPECT_EQ(messageBox(), "") << "the refusal comes 0.2 s later";
    stepSeconds(0.3f);
    EXPECT_NE(messageBox(), "");

    ShopView& view = ShopView::getInstance();
    view.showTabView(2);
    // The tab's index and the type differ by one: tab 2 is type 3, which is empty, and tab 1 holds
    // the five banknote offers.
    EXPECT_EQ(view.currType(), 3);
    EXPECT_TRUE(view.object().child("TxtEmpty").activeSelf());
    view.showTabView(1);
    EXPECT_EQ(view.object().child("ShopItemListBox/Viewport/Content").childCount(), 5);
    EXPECT_FALSE(view.object().child("TxtEmpty").activeSelf());
}

TEST_F(ShopTest, AVisitAfterAChangeOfLanguageListsTheOffersInTheNewOne) {
    ShopView& view = ShopView::getInstance();
    MainUI::instance->showEnterView(view, true);
    view.showTabView(1);
    // The first visit has filled the list in the old language; the second must replace those
    // cards, not add five more to them.
    MainUI::instance->doBackView();
    LocalizationText::SetLanguage("ru");
    MainUI::instance->showEnterView(view, true);
    step();
    SceneObject& offers = view.object().child("ShopItemListBox/Viewport/Content");
    ASSERT_EQ(offers.childCount(), 5) << "the banknote offers, once";
    EXPECT_EQ(offers.childAt(0)->require<ui::Text>("TxtType").text, LocalizationText::GetText("Banknote"));
    // If the Russian word were the English one, the check above would prove nothing.
    EXPECT_NE(LocalizationText::GetText("Banknote"), "Banknotes");
}

/// On every card, in every language, the picture of the banknotes stands clear of the amount, its label and the
/// button, inside the card, and neither text is cut.
TEST_F(ShopTest, EachOfferShowsItsPictureClearOfItsWordsAndItsButton) {
    ShopView& view = ShopView::getInstance();
    for (std::string_view language : kLanguageNames) {
        LocalizationText::SetLanguage(language);
        MainUI::instance->showEnterView(view, true);
        view.showTabView(1);
        step();
        // Rectangles are read below, so the layout has to be worked out for the new texts first.
        ui::arrangeAll();
        SceneObject& offers = view.object().child("ShopItemListBox/Viewport/Content");
        ASSERT_EQ(offers.childCount(), 5);
        for (int i = 0; i < offers.childCount(); ++i) {
            SceneObject& card = *offers.childAt(i);
            // An empty name means the card itself.
            const auto rectOf = [&card](std::string_view part) {
                return ui::Placement::of(part.empty() ? card : card.child(part)).screenRect();
            };
            const Rect icon = rectOf("ImgIcon");
            const std::string where = std::string(language) + " " + card.require<ui::Text>("TxtName").text;
            // The overlap equals the picture only if the picture lies wholly inside the card.
            EXPECT_EQ(rectOf("").intersection(icon), icon) << where << ": the picture leaves the card";
            for (const char* part : {"TxtName", "TxtType", "BtnBuy"}) {
                const Rect shared = rectOf(part).intersection(icon);
                // An overlap needs both a width and a height, so parts that merely touch at an
                // edge pass.
                EXPECT_FALSE(shared.width > 0 && shared.height > 0) << where << ": the picture covers " << part;
            }
            for (const char* part : {"TxtName", "TxtType"}) {
                const ui::Text& text = card.require<ui::Text>(part);
                // Lays the text out again in the size of its own area, which tells whether the
                // words fit there in this language.
                EXPECT_FALSE(text.layout(ui::Placement::of(text.object()).area.size()).cutShort)
                    << where << ": " << text.text << " is cut";
            }
        }
        // Leaves the shop, so that the next language gets a visit of its own with newly listed
        // cards.
        MainUI::instance->doBackView();
    }
}

}  // namespace
}  // namespace qv
