/*
 * Keeps the scroll state in the content's own position: `offset` reads it and `scrollTo` writes it
 * back clamped, so drag, wheel, fling and `reveal` obey the same ends. While the list is pressed,
 * `onUpdate` measures the speed from frame to frame; afterwards it spends that speed as a fling.
 * `arrange` clamps again, in case sizes have changed, and fits the thumb.
 */
#include "engine/ui/ScrollList.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Ui.h"

namespace qv::ui {

namespace {

constexpr float kUnitsPerNotch = 70;
/// Per second: how fast a fling dies away, and how fast the measured speed follows the finger.
constexpr float kFriction = 4;
constexpr float kSpeedResponse = 25;
constexpr float kSlowestFling = 8;

}  // namespace

QV_COMPONENT(ScrollList, Control) {
    fields.add("content", &ScrollList::content).add("horizontal", &ScrollList::horizontal);
    fields.add("thumb", &ScrollList::thumb);
}

float ScrollList::offset() const {
    return horizontal ? -content->position().x : content->position().y;
}

float ScrollList::viewLength() const {
    return Placement::of(*content->object().parent()).area.size()[axis()];
}

void ScrollList::scrollTo(float offset) {
    // The inner maximum keeps the range valid when the content is shorter than the view: 300 in
    // 400 pins the offset to 0.
    offset = std::clamp(offset, 0.f, std::max(0.f, content->actualSize()[axis()] - viewLength()));
    Vec2 position = content->position();
    position[axis()] = horizontal ? -offset : offset;
    content->setPosition(position);
}

void ScrollList::scrollByPixels(Vec2 pixels) {
    const Vec2 units = toParentUnits(content->object(), pixels);
    scrollTo(offset() + (horizontal ? -units.x : units.y));
}

void ScrollList::reveal(const SceneObject& item) {
    ui::arrange(object());
    const Rect view = Placement::of(*content->object().parent()).screenRect();
    const Rect target = Placement::of(item).screenRect();
    speed_ = 0;
    // With a view of 0 to 100 and an item at 120 to 150, max(-120, -50) shifts by -50. An item
    // longer than the view shows its beginning.
    scrollByPixels(glm::max(view.min() - target.min(), glm::min(view.max() - target.max(), 0.f)));
}

void ScrollList::onUpdate() {
    const float seconds = Time::realDelta();
    if (pressed() && seconds > 0) {
        speed_ = blend(speed_, (offset() - lastOffset_) / seconds, approach(kSpeedResponse, seconds));
    } else if (std::abs(speed_) > kSlowestFling) {
        scrollTo(offset() + speed_ * seconds);
        speed_ *= 1 - approach(kFriction, seconds);
    }
    lastOffset_ = offset();
}

void ScrollList::arrange() {
    if (!content) return;
    scrollTo(offset());
    if (!thumb) return;
    const float length = content->actualSize()[axis()];
    const bool scrolls = length > viewLength() + 1;
    thumb->object().setActive(scrolls);
    if (!scrolls) return;
    // With length 1000, view 250 and offset 500 the thumb spans 0.5 to 0.75; vertically that
    // becomes 0.25 to 0.5, as anchors count from the bottom.
    const float from = offset() / length;
    const float to = from + viewLength() / length;
    thumb->anchor.min[axis()] = horizontal ? from : 1 - to;
    thumb->anchor.max[axis()] = horizontal ? to : 1 - from;
}

void ScrollList::onDrag(const Pointer& pointer) {
    scrollByPixels(pointer.delta);
}

bool ScrollList::onWheel(float notches) {
    speed_ = 0;
    scrollTo(offset() - notches * kUnitsPerNotch);
    return true;
}

}  // namespace qv::ui
