/*
 * Shows at most one advertisement card at a time and reports its outcome through the Done callback
 * it was given. show refuses an unknown placement, a missing template or a second card; otherwise
 * it hands the callback to the new card, which counts down in real time. The count, a skip and an
 * outside destruction all pass through ended_, so the result is reported only once.
 */
#include "kit/ads/AdCard.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qv {
namespace {

Handle<AdCard> showing;

}  // namespace

QV_COMPONENT(AdCard, Component) {
    fields.add("seconds", &AdCard::seconds);
}

bool AdCard::isShowing() {
    return static_cast<bool>(showing);
}

void AdCard::show(std::string_view placement, Advertising::Done done) {
    const bool known = placement == Advertising::kInterstitial || placement == Advertising::kRewarded;
    const Template* source = known && !showing ? Template::find(kTemplate) : nullptr;
    if (!source) {
        // The result always comes later, as the service's does.
        after(
            0, Owner::forever(), [done = std::move(done)] { done(ShowResult::Failed); }, Clock::Real);
        return;
    }
    SceneObject& card = instantiate(*source);
    card.keepAcrossScenes();
    AdCard& ad = card.require<AdCard>();
    ad.done_ = std::move(done);
    if (placement == Advertising::kInterstitial) ad.seconds = kInterstitialSeconds;
    showing = &ad;
}

void AdCard::onWake() {
    count_ = object().get<ui::Text>("Card/TxtCount");
    if (auto* skipButton = object().get<ui::Button>("Card/BtnSkip")) skipButton->clicked.connect(this, &AdCard::skip);
}

void AdCard::onStart() {
    // Taken here and not in onWake, because show changes seconds only after the card has been
    // instantiated.
    remaining_ = seconds;
    showCount();
}

void AdCard::onUpdate() {
    if (ended_) return;
    remaining_ -= Time::realDelta();
    showCount();
    if (remaining_ <= 0) end(ShowResult::Finished);
}

void AdCard::showCount() {
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is up.
    if (count_) count_->text = std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.f))));
}

void AdCard::end(ShowResult result) {
    if (ended_) return;
    // Set before the object is destroyed, so that onDestroy does not report a failure as well.
    ended_ = true;
    if (showing.get() == this) showing = nullptr;
    // The callback is moved out before the card goes and called last; with showing already
    // cleared, it may ask for another card.
    Advertising::Done done = std::move(done_);
    object().destroy();
    if (done) done(result);
}

void AdCard::onDestroy() {
    // A card taken away by anything else did not finish.
    if (!ended_) {
        ended_ = true;
        if (showing.get() == this) showing = nullptr;
        if (Advertising::Done done = std::move(done_)) {
            after(
                0, Owner::forever(), [done = std::move(done)] { done(ShowResult::Failed); }, Clock::Real);
        }
    }
}

}  // namespace qv
