/*
 * Keeps a switch's state and shows one of two mark objects for it; a change arranges the marks
 * before it is announced.
 */
#include "engine/ui/Toggle.h"

namespace qv::ui {

QV_COMPONENT(Toggle, Control) {
    Toggle::describe(fields);
}

void Toggle::describe(Fields<Toggle>& fields) {
    fields.add("on", &Toggle::on_).add("onMark", &Toggle::onMark_).add("offMark", &Toggle::offMark_);
}

void Toggle::setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    arrange();
    changed.emit(on);
}

void Toggle::arrange() {
    if (onMark_) onMark_->setActive(on_);
    if (offMark_) offMark_->setActive(!on_);
}

}  // namespace qv::ui
