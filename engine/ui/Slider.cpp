/*
 * Maps a pointer position along the track to a value, and the value back to the anchors of knob
 * and fill.
 */
#include "engine/ui/Slider.h"

namespace qv::ui {

QV_COMPONENT(Slider, Control) {
    Slider::describe(fields);
}

void Slider::describe(Fields<Slider>& fields) {
    fields.add("min", &Slider::min).add("max", &Slider::max).add("wholeNumbers", &Slider::wholeNumbers);
    fields.add("value", &Slider::value_).add("fill", &Slider::fill_).add("knob", &Slider::knob_);
}

void Slider::setValue(float value) {
    // Clamping comes last, so rounding cannot carry the value out of the range; `min` must not
    // exceed `max`.
    value = std::clamp(wholeNumbers ? std::round(value) : value, min, max);
    if (value == value_) return;
    value_ = value;
    changed.emit(value);
}

void Slider::arrange() {
    // A value of 3 between 2 and 6 gives 0.25. An empty range would divide by zero.
    const float share = max > min ? clamp01((value_ - min) / (max - min)) : 0;
    if (fill_) fill_->anchor.max.x = share;
    if (knob_) knob_->anchor.min.x = knob_->anchor.max.x = share;
}

void Slider::onDrag(const Pointer& pointer) {
    const Placement track = Placement::of(knob_ ? *knob_->object().parent() : object());
    if (track.area.width <= 0) return;
    // A pointer beyond the track gives a share outside 0 to 1, which `setValue` clamps.
    setValue(blend(min, max, (track.toLocal(pointer.position).x - track.area.x) / track.area.width));
}

}  // namespace qv::ui
