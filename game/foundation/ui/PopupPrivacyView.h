#pragma once

#include "game/foundation/ui/PopupView.h"

namespace qv {

/// The privacy notice, which a scene places: the player accepts it once, or leaves the game.
class PopupPrivacyView : public BaseView {
public:
    Action okAction;

    void onWake() override;

private:
    void accept();
    void decline();
};

}  // namespace qv
