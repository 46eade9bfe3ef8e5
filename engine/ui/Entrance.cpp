/*
 * Plays the entrance from the time of enabling, by changing only the look used for drawing.
 */
#include "engine/ui/Entrance.h"

#include "engine/core/Fields.h"
#include "engine/core/Tween.h"

namespace qv::ui {

QV_COMPONENT(Entrance, Element) {
    fields.add("seconds", &Entrance::seconds).add("from", &Entrance::from).add("scale", &Entrance::scale);
}

void Entrance::onEnable() {
    shownAt_ = Time::realNow();
}

void Entrance::animate(Look& look) const {
    const float progress = eased(Ease::OutCubic, clamp01(static_cast<float>(Time::realNow() - shownAt_) / seconds));
    look.opacity *= progress;
    // Moved before the axes shrink, so `from` counts in full-size units. Halfway through, the
    // easing gives 0.875, leaving an eighth of the way.
    look.placement.origin = look.placement.toScreen(from * (1 - progress));
    look.placement.xAxis *= blend(scale, 1.f, progress);
    look.placement.yAxis *= blend(scale, 1.f, progress);
}

}  // namespace qv::ui
