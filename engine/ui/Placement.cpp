/*
 * Derives an object's place on the screen by going up to the nearest canvas, or to the screen, and
 * applying ofChild at each level on the way back down. Each result carries its own axes in pixels,
 * so rotation and scale build up along the chain.
 */
#include "engine/ui/Placement.h"

#include "engine/core/SceneObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/Box.h"
#include "engine/ui/Canvas.h"

namespace qv::ui {

Placement Placement::of(const SceneObject& object) {
    if (const Canvas* canvas = object.get<Canvas>()) return canvas->placement();
    return (object.parent() ? of(*object.parent()) : ofScreen()).ofChild(object);
}

Placement Placement::ofScreen() {
    const Vec2 size(Screen::width(), Screen::height());
    return {.area = {-size.x / 2, -size.y / 2, size.x, size.y}, .origin = size / 2.f};
}

Placement Placement::ofChild(const SceneObject& child) const {
    const Box* box = child.get<Box>();
    const Anchor anchor = box ? box->anchor : Anchor{Vec2(0), Vec2(1)};
    const Vec2 pivot = box ? box->pivotShare() : Vec2(0.5f);
    const Vec4 margin = box ? box->margin : Vec4(0);

    const Vec2 span = area.size() * (anchor.max - anchor.min);
    const Vec2 outer = span + (box ? box->size : Vec2(0));
    // In a parent 400 wide, with anchors 0 to 1, no extra size, the pivot at 0.5 and margins of 10
    // left and 30 right, the corner lies at 10 - 200 = -190 and the width is 360.
    const Vec2 corner = Vec2(margin.x, margin.w) - outer * pivot;
    const Vec2 size = glm::max(outer - Vec2(margin.x + margin.z, margin.y + margin.w), 0.f);
    const Vec2 position = area.min() + area.size() * anchor.min + span * pivot + Vec2(child.localPosition());

    // The turned x axis is enough for both: turning (x, y) a quarter further gives (-y, x), the y
    // axis.
    const Vec2 right = child.localRotation() * kRight;
    const Vec3& scale = child.localScale();
    return {.area = {corner.x, corner.y, size.x, size.y},
            .origin = toScreen(position),
            .xAxis = (xAxis * right.x + yAxis * right.y) * scale.x,
            .yAxis = (yAxis * right.x - xAxis * right.y) * scale.y};
}

Vec2 Placement::toLocal(Vec2 pixel) const {
    const glm::mat2 axes(xAxis, yAxis);
    return glm::determinant(axes) == 0 ? Vec2(kInfinity) : glm::inverse(axes) * (pixel - origin);
}

Rect Placement::screenRect() const {
    // Half the extent on each screen axis. A square of 100 turned by 45 degrees reaches about 71
    // pixels each way.
    const Vec2 reach = (glm::abs(xAxis) * area.width + glm::abs(yAxis) * area.height) / 2.f;
    const Vec2 corner = toScreen(area.center()) - reach;
    return {corner.x, corner.y, reach.x * 2, reach.y * 2};
}

Vec2 toParentUnits(const SceneObject& object, Vec2 pixels) {
    const Placement parent = object.parent() ? Placement::of(*object.parent()) : Placement::ofScreen();
    // Adding the origin cancels the one that toLocal subtracts, so only the axes act on the
    // movement.
    return parent.toLocal(parent.origin + pixels);
}

}  // namespace qv::ui
