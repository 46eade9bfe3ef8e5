#pragma once

#include <string>

#include "engine/core/Component.h"
#include "kit/ads/Advertising.h"

namespace qv {

namespace ui {
class Text;
}

/// The game's own advertisement: a full-screen card over everything, with a count-down and a skip button. Watched
/// to the end of the count it is Finished; skipped, Skipped. It keeps counting while the game is paused, and lasts
/// across a change of scene.
class AdCard : public Component {
public:
    static constexpr const char* kTemplate = "Prefab/UI/Ads/AdCard";
    static constexpr float kInterstitialSeconds = 3;
    static constexpr float kRewardedSeconds = 5;

    /// Shows a card for a placement; Failed, later, when it cannot.
    static void show(std::string_view placement, Advertising::Done done);
    static bool isShowing();

    float seconds = kRewardedSeconds;

    void skip() { end(ShowResult::Skipped); }

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void end(ShowResult result);
    void showCount();

    Advertising::Done done_;
    Handle<ui::Text> count_;
    float remaining_ = 0;
    bool ended_ = false;
};

}  // namespace qv
