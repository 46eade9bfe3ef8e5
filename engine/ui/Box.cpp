/*
 * Reads a box's anchor from data and gives access to its position and size. The position is kept
 * in the object itself, and the actual size is worked out by the placement at each call.
 */
#include "engine/ui/Box.h"

#include "engine/core/Fields.h"
#include "engine/ui/Placement.h"

namespace qv::ui {

namespace {

const std::map<std::string, Vec4> kNamedAnchors = {
    {"TopLeft", {0, 1, 0, 1}},    {"Top", {.5, 1, .5, 1}},      {"TopRight", {1, 1, 1, 1}},
    {"Left", {0, .5, 0, .5}},     {"Center", {.5, .5, .5, .5}}, {"Right", {1, .5, 1, .5}},
    {"BottomLeft", {0, 0, 0, 0}}, {"Bottom", {.5, 0, .5, 0}},   {"BottomRight", {1, 0, 1, 0}},
    {"Fill", {0, 0, 1, 1}},       {"FillTop", {0, 1, 1, 1}},    {"FillBottom", {0, 0, 1, 0}},
    {"FillLeft", {0, 0, 0, 1}},   {"FillRight", {1, 0, 1, 1}},  {"FillAcross", {0, .5, 1, .5}},
    {"FillDown", {.5, 0, .5, 1}},
};

}  // namespace

void readField(const Data& data, Anchor& anchor, SceneObject&) {
    if (data.isScalar() && !kNamedAnchors.contains(data.text())) data.fail("unknown anchor \"" + data.text() + '"');
    // Both forms end as four edges, lowest x and y first: FillTop gives min (0, 1) and max (1, 1),
    // a line along the top that stretches in x only.
    const Vec4 edges = data.isScalar() ? kNamedAnchors.at(data.text()) : data.as<Vec4>();
    anchor = {{edges.x, edges.y}, {edges.z, edges.w}};
}

QV_COMPONENT(Box, Component) {
    fields.add("anchor", &Box::anchor).add("pivot", &Box::pivot).add("size", &Box::size).add("margin", &Box::margin);
}

Vec2 Box::position() const {
    return object().localPosition();
}

void Box::setPosition(Vec2 position) {
    // An unchanged position leaves the object untouched, and the object's own z is kept.
    if (position != this->position()) object().setLocalPosition({position, object().localPosition().z});
}

Vec2 Box::actualSize() const {
    return Placement::of(object()).area.size();
}

}  // namespace qv::ui
