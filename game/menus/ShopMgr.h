#pragma once

#include <vector>

#include "game/menus/ShopItemPo.h"

namespace qv {

enum class AdType { OrrinAds = 1, Vungle = 2, Admob = 3 };

/// The shop's offers, and the rules of advertising: when one may be shown and what it earns. Its counts last for the
/// run.
class ShopMgr {
public:
    static ShopMgr& getInstance();

    void loadShopData();
    const ShopItemPo* getShopItemByType(int type, int itemId) const;
    /// Exchanges gold for the offer's banknotes through the account server.
    void buyShopItem(const ShopItemPo& item);

    /// Shows an interstitial at every other call, five times at most.
    void playAd();
    /// Watched to its end, the advertisement revives the player in a battle. Elsewhere it earns gold with
    /// `isShowReward`, else banknotes with `isBanknote`. `isCheckCount` subjects it to the run's limits.
    void playRewardedAd(bool isShowReward, bool isBanknote, bool isCheckCount, AdType adType);
    /// A view's button for a rewarded advertisement: while the last one that the view started less than 30 s ago
    /// was watched to its end, a tip tells how long to wait; otherwise it plays one and notes the time in `playedAt`.
    void playRewardedAdFromButton(double& playedAt, bool isShowReward, bool isBanknote);
    void playAdFinished();

    /// The real seconds between two advertisements from one button.
    static constexpr float kAdCoolDownSeconds = 30;

    std::vector<ShopItemPo> shopItemList;
    /// False from the start of a rewarded advertisement until one is watched to its end.
    bool isPlayComplete = true;

private:
    bool isShowReward_ = true;
    bool isBanknote_ = false;
    double playAdTime_ = -2;
    int playVideoCount_ = 0;
    int playAdCount_ = 0;
};

}  // namespace qv
