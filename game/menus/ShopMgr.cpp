/*
 * Holds the shop's offers and decides whether a purchase or an advertisement goes ahead.
 * playRewardedAd notes in isShowReward_ and isBanknote_ what an advertisement earns, and
 * playAdFinished reads them later to pay. isPlayComplete joins the two: it is false in between,
 * and playRewardedAdFromButton makes the player wait only when it is true.
 */
#include "game/menus/ShopMgr.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/data/Table.h"
#include "game/battle/SceneController.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/ui/PopupTips.h"
#include "game/menus/OrrinAdsController.h"

namespace qv {
namespace {

constexpr int kExchangeType = 2;
constexpr int kInterstitialCalls = 10;
constexpr double kRewardedGuardSeconds = 2;
// Both caps are compared with the one playAdCount_, which counts finished advertisements of every
// kind, revivals included.
constexpr int kGoldAdCap = 20;
constexpr int kBanknoteAdCap = 100;
constexpr int kAdGold = 30;
constexpr int kAdBanknotes = 3000;
constexpr float kInsufficientDelay = 0.2f;

}  // namespace

ShopMgr& ShopMgr::getInstance() {
    static ShopMgr instance;
    return instance;
}

// Reads the table only while the list is empty, so a repeated call adds no duplicates.
void ShopMgr::loadShopData() {
    if (!shopItemList.empty()) return;
    readTable("shopitems", [this](const Record& row) {
        shopItemList.push_back({
            .id = row.integer("id"),
            .name = row.textOrEmpty("name"),
            .type = row.integer("type"),
            .num = row.integer("num"),
            .price = row.single("price"),
            .icon = row.textOrEmpty("icon"),
        });
    });
}

const ShopItemPo* ShopMgr::getShopItemByType(int type, int itemId) const {
    for (const ShopItemPo& item : shopItemList) {
        if (item.type == type && item.id == itemId) return &item;
    }
    return nullptr;
}

// Without player data the balance counts as insufficient. The price loses its fraction on the way
// to the server: 99.9 is compared whole but sent as 99.
void ShopMgr::buyShopItem(const ShopItemPo& item) {
    if (item.type != kExchangeType) return;
    const PlayerDataMgr& data = PlayerDataMgr::getInstance();
    if (data.playerDataVo && static_cast<double>(data.playerDataVo->gold) >= item.price) {
        UserMsgController::getInstance().sendCurrencyExchange(1, static_cast<int>(std::trunc(item.price)), item.num);
        return;
    }
    // Runs on the real clock and belongs to no view, so neither a halted game time nor a closed
    // shop holds the message back.
    after(
        kInsufficientDelay, Owner::forever(),
        [] { PopupMsgBox::Show("", LocalizationText::GetText("InsufficientBalance")); }, Clock::Real);
}

// Calls 1, 3, 5, 7 and 9 show one. A call counts even when there is no controller to show it.
void ShopMgr::playAd() {
    ++playVideoCount_;
    if (playVideoCount_ <= kInterstitialCalls && playVideoCount_ % 2 == 1 && OrrinAdsController::instance) {
        OrrinAdsController::instance->showAd();
    }
}

void ShopMgr::playRewardedAdFromButton(double& playedAt, bool isShowReward, bool isBanknote) {
    const double now = Time::realNow();
    if (isPlayComplete && now - playedAt <= kAdCoolDownSeconds) {
        // The elapsed time is cut to whole seconds: 12.6 s after the start, 30 - 12 tells the
        // player 18.
        const int left = static_cast<int>(kAdCoolDownSeconds) - static_cast<int>(now - playedAt);
        PopupTips::showTxtTips(LocalizationText::Format("Msg_12", left), 38, 50);
        return;
    }
    playedAt = now;
    playRewardedAd(isShowReward, isBanknote, true, AdType::OrrinAds);
}

void ShopMgr::playRewardedAd(bool isShowReward, bool isBanknote, bool isCheckCount, AdType) {
    const double now = Time::realNow();
    // A second request within two seconds is dropped without a tip.
    if (now - playAdTime_ <= kRewardedGuardSeconds) return;
    if (isCheckCount &&
        ((isShowReward && playAdCount_ >= kGoldAdCap) || (isBanknote && playAdCount_ >= kBanknoteAdCap))) {
        PopupTips::showTxtTips(LocalizationText::GetText("Msg_13"), 38, 50);
        return;
    }
    // Set before the advertisement is shown, so that playAdFinished finds the flags of this one.
    isPlayComplete = false;
    playAdTime_ = now;
    isBanknote_ = isBanknote;
    isShowReward_ = isShowReward;
    if (OrrinAdsController::instance) OrrinAdsController::instance->showRewardedAd();
}

// A running scene takes precedence and the advertisement then pays no currency; after that gold
// goes before banknotes.
void ShopMgr::playAdFinished() {
    if (SceneController::instance) {
        SceneController::instance->heroRevive();
    } else if (isShowReward_) {
        UserMsgController::getInstance().sendADSuccessfully(UserMsgController::kAdGoldReward, kAdGold);
    } else if (isBanknote_) {
        isBanknote_ = false;
        UserMsgController::getInstance().sendADSuccessfully(UserMsgController::kBanknoteReward, kAdBanknotes);
    }
    isShowReward_ = true;
    isPlayComplete = true;
    ++playAdCount_;
}

}  // namespace qv
