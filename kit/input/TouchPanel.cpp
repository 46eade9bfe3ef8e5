/*
 * Mirrors the touch-screen state in a group's alpha and takesPointer flag. Waking, enabling,
 * suspending and every frame go through refresh(), while onDisable() shuts off touch by itself.
 */
#include "kit/input/TouchPanel.h"

#include "engine/core/Fields.h"
#include "engine/ui/Group.h"
#include "kit/input/Controls.h"

namespace qv {

QV_COMPONENT(TouchPanel, Component) {}

void TouchPanel::onWake() {
    group_ = object().getOrAdd<ui::Group>();
    refresh();
}

void TouchPanel::onEnable() {
    if (group_) refresh();
}

void TouchPanel::onUpdate() {
    refresh();
}

void TouchPanel::onDisable() {
    if (group_) group_->takesPointer = false;
    Controls::releaseAll();
}

void TouchPanel::setSuspended(bool suspended) {
    suspended_ = suspended;
    if (group_ && running()) refresh();
}

void TouchPanel::refresh() {
    const bool shown = Controls::touchScreen();
    const bool takes = shown && !suspended_;
    group_->alpha = shown ? 1 : 0;
    // Past this point the state has changed, so controls are released once and not every frame.
    if (takes == group_->takesPointer) return;
    group_->takesPointer = takes;
    if (!takes) Controls::releaseAll();
}

}  // namespace qv
