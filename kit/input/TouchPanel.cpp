#include "kit/input/TouchPanel.h"

#include "engine/core/Fields.h"
#include "engine/ui/Group.h"
#include "kit/input/Controls.h"

namespace qv {

QV_COMPONENT(TouchPanel, Component) {}

void TouchPanel::onWake() {
    group_ = object().getOrAdd<ui::Group>();
    show(Controls::touchScreen());
}

void TouchPanel::onUpdate() {
    if (Controls::touchScreen() != group_->takesPointer) show(Controls::touchScreen());
}

void TouchPanel::onDisable() {
    Controls::releaseAll();
}

void TouchPanel::show(bool shown) {
    group_->alpha = shown ? 1 : 0;
    group_->takesPointer = shown;
    if (!shown) Controls::releaseAll();
}

}  // namespace qv
