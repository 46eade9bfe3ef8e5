/*
 * Shows full-screen and rewarded ads through the shared advertising service, which onStart
 * initializes unless that has already been done. An ad is shown only when the service reports its
 * kind ready; otherwise the call ends after logging that. The result of a rewarded ad goes to
 * HandleShowResult, where a finished one is passed on to ShopMgr.
 */
#include "game/menus/OrrinAdsController.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/foundation/Main.h"
#include "game/menus/ShopMgr.h"

namespace qv {

QV_COMPONENT(OrrinAdsController, Component) {}

void OrrinAdsController::onStart() {
    Advertising& service = Advertising::service();
    if (!service.isInitialized()) service.initialize(Main::settings().advertisingId);
}

void OrrinAdsController::showAd() {
    Advertising& service = Advertising::service();
    const bool ready = service.isReady(Advertising::kInterstitial);
    log::info("Ads showAd isReady:{}", ready ? "True" : "False");
    if (ready) service.show(Advertising::kInterstitial, [](ShowResult) {});
}

void OrrinAdsController::showRewardedAd() {
    Advertising& service = Advertising::service();
    const bool ready = service.isReady(Advertising::kRewarded);
    log::info("Ads showRewardedAd isReady:{}", ready ? "True" : "False");
    if (!ready) return;
    // The callback holds a handle and tests it, so a result that comes when this component is gone
    // is dropped.
    service.show(Advertising::kRewarded, [self = Handle<OrrinAdsController>(this)](ShowResult result) {
        if (self) self->HandleShowResult(result);
    });
}

void OrrinAdsController::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: log::error("The ad failed to be shown."); break;
        case ShowResult::Skipped: log::info("The ad was skipped before reaching the end."); break;
        case ShowResult::Finished:
            log::info("The ad was successfully shown.");
            ShopMgr::getInstance().playAdFinished();
            break;
    }
}

}  // namespace qv
