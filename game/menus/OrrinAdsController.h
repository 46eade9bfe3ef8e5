#pragma once

#include "engine/core/Component.h"
#include "kit/ads/Advertising.h"

namespace qv {

/// Talks to the advertising service for the shop's rules; it lives on the object that lasts for the run.
class OrrinAdsController : public Component {
public:
    static inline Handle<OrrinAdsController> instance;

    void showAd();
    void showRewardedAd();
    void HandleShowResult(ShowResult result);

    void onWake() override { instance = this; }
    void onStart() override;
};

}  // namespace qv
