#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

/// How the showing of an advertisement ended.
enum class ShowResult { Failed, Skipped, Finished };

/// The advertising service, as the game sees it: placements that are ready or not, and a show that ends with a
/// result. The one in use is `Advertising::service()`; tests may put another in its place.
class Advertising {
public:
    using Done = std::function<void(ShowResult)>;

    static constexpr std::string_view kInterstitial = "video";
    static constexpr std::string_view kRewarded = "rewardedVideo";

    virtual ~Advertising() = default;

    static Advertising& service();
    /// Takes over as the service; null brings back the game's own.
    static void replace(std::unique_ptr<Advertising> service);

    /// Nothing is ready before this.
    virtual void initialize(const std::string& gameId) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    /// `done` is called once, later, never inside this call.
    virtual void show(std::string_view placement, Done done) = 0;
};

}  // namespace qv
