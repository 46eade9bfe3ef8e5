/*
 * Keeps the one advertising service in a static that starts as the game's own card and that
 * `replace` swaps, while `service` hands out whatever is there now.
 */
#include "kit/ads/Advertising.h"

#include "kit/ads/AdCard.h"

namespace qv {
namespace {

/// No network of advertisers is reached: every placement shows the game's own card.
class OwnAdvertising : public Advertising {
public:
    void initialize(const std::string& gameId) override { initialized_ = !gameId.empty(); }
    bool isInitialized() const override { return initialized_; }
    bool isReady(std::string_view placement) const override {
        // While a card is on screen neither placement is ready, so a caller that asks first does
        // not stack a second one.
        return initialized_ && (placement == kInterstitial || placement == kRewarded) && !AdCard::isShowing();
    }
    void show(std::string_view placement, Done done) override { AdCard::show(placement, std::move(done)); }

private:
    bool initialized_ = false;
};

std::unique_ptr<Advertising>& current() {
    static std::unique_ptr<Advertising> service = std::make_unique<OwnAdvertising>();
    return service;
}

}  // namespace

Advertising& Advertising::service() {
    return *current();
}

void Advertising::replace(std::unique_ptr<Advertising> service) {
    // The former service is destroyed here, so a reference got from `service()` must not be kept
    // across this call.
    current() = service ? std::move(service) : std::make_unique<OwnAdvertising>();
}

}  // namespace qv
