#pragma once

#include "engine/ui/Element.h"

namespace qv::ui {

/// Fades its object in whenever it is shown. Only the picture moves: the pointer finds it in its place at once.
class Entrance : public Element {
public:
    float seconds = 0.18f;
    /// Where it comes from, and at which scale.
    Vec2 from{0};
    float scale = 1;

    void onEnable() override;
    void animate(Look& look) const override;

private:
    double shownAt_ = 0;
};

}  // namespace qv::ui
