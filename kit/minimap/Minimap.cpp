/*
 * Draws the round map in two stages. `onLateUpdate` notes where the main camera is and which way
 * it faces, and makes a new survey when the navigation area changes. `draw` then lays the survey's
 * layers down as discs and puts a dot or an arrow over them for each shown item whose type has a
 * marker. Both the discs and `locate` work from the noted `viewer_` and `heading_`, so picture and
 * marks turn together.
 */
#include "kit/minimap/Minimap.h"

#include "engine/navigation/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/ui/Brush.h"
#include "kit/minimap/MapItem.h"

namespace qv {

QV_COMPONENT(Minimap, ui::Element) {
    fields.add("range", &Minimap::range)
        .add("markers", &Minimap::markers)
        .add("viewerColor", &Minimap::viewerColor)
        .add("photoTint", &Minimap::photoTint)
        .add("planColor", &Minimap::planColor)
        .add("photographed", &Minimap::photographed);
}

void Minimap::Marker::describe(Fields<Marker>& fields) {
    fields.add("type", &Marker::type).add("color", &Marker::color);
}

namespace {

constexpr std::uint32_t kDiscCorners = 48;
/// In the map's radii.
constexpr float kArrowRing = 0.89f;
constexpr float kDotRadius = 0.052f;
constexpr float kViewerRadius = 0.07f;
constexpr Color kOutline{0, 0, 0, 0.75f};
/// The viewer's eye is about this near to ground that can be walked on.
constexpr float kEyeToGround = 2;

// `share` runs from -1 to 1 across the area: (0.5, 0) in an area 200 wide lies 50 from the middle
// along the x axis.
Vec2 onScreen(const ui::Look& look, Vec2 share) {
    const Rect& area = look.placement.area;
    return look.placement.toScreen(area.center() + share * area.size() / 2.f);
}

struct Mark {
    ui::Look look;
    ui::Shape shape;
};

/// A dot of the map's look, at its middle; given a direction, it is drawn out to a point that way.
Mark markOf(ui::Look look, float size, Color color, std::optional<Vec2> direction) {
    ui::Placement& placement = look.placement;
    const float radius = size * placement.area.width / 2;
    ui::Shape shape{.color = color, .radius = radius, .border = 1, .borderColor = kOutline};
    // Worked out before `area` is replaced, since `onScreen` reads it.
    placement.origin = onScreen(look, Vec2(0));
    placement.area = {-radius, -radius, 2 * radius, 2 * radius};
    if (direction) {
        const Vec2 ahead = placement.xAxis * direction->x + placement.yAxis * direction->y;
        const Vec2 aside = placement.xAxis * direction->y - placement.yAxis * direction->x;
        // Turns the square by an eighth so that its one sharp corner looks ahead, and the 0.15
        // stretches it that way: the corner at (radius, radius) lands 2 * 0.85 = 1.7 radii ahead,
        // while the parts to the side cancel out.
        placement.xAxis = (ahead + aside) * 0.7f + ahead * 0.15f;
        placement.yAxis = (ahead - aside) * 0.7f + ahead * 0.15f;
        shape.corners = Vec4(radius, 0, radius, radius);
    }
    return {look, shape};
}

/// The turn on the screen from a marker pointing up the map to one pointing along `direction`.
Vec2 turnTowards(const ui::Placement& placement, Vec2 direction) {
    const Vec2 up = glm::normalize(placement.yAxis);
    const Vec2 ahead = glm::normalize(placement.xAxis * direction.x + placement.yAxis * direction.y);
    // The cosine and sine of the turn: a direction straight up the map gives (1, 0).
    return {glm::dot(up, ahead), up.x * ahead.y - up.y * ahead.x};
}

}  // namespace

void Minimap::onLateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    viewer_ = camera->object().position();
    // Taken from the camera's right, which stays level when it looks straight up or down; its
    // forward would then have no heading.
    heading_ = aroundAxis(kUp, yawOf(glm::cross(camera->object().right(), kUp)));

    NavArea* area = NavArea::current();
    if (!area) {
        survey_.reset();
    } else if (!survey_ || !survey_->isOf(*area)) {
        // Where no ground is near enough, the survey stays as it was and the next frame tries
        // again. `range` as the margin keeps the whole disc on the map even for a viewer at the
        // area's edge.
        if (const auto feet = navigation::nearestPoint(viewer_, kEyeToGround)) {
            survey_.emplace(*area, *feet, range, photographed, MapSurvey::Tints{photoTint, planColor});
        }
    }
}

Vec2 Minimap::locate(Vec3 place) const {
    // Undoing the heading puts what is ahead on +z. With a range of 30, a place 15 metres ahead
    // gives (0, 0.5); height plays no part.
    const Vec3 seen = glm::inverse(heading_) * (place - viewer_);
    return Vec2(seen.x, seen.z) / range;
}

void Minimap::draw(ui::Brush&, const ui::Look& look) const {
    if (survey_) {
        for (const MapSurvey::Layer& layer : survey_->layers()) drawDisc(look, layer.picture, layer.tint);
    }
    makeMarks(look);
    for (const MapItem* item : MapItem::all()) {
        // If a type is listed twice, the first marker is used.
        const auto marker = std::ranges::find(markers, item->type, &Marker::type);
        if (!item->shown || marker == markers.end()) continue;
        const int dot = 2 * static_cast<int>(marker - markers.begin());
        const Vec2 at = locate(item->object().position());
        if (glm::length(at) < kArrowRing) {
            marks_.draw(dot, onScreen(look, at));
        } else {
            // Only items at the ring or beyond come here, so there is always a length to divide
            // by.
            const Vec2 towards = glm::normalize(at);
            marks_.draw(dot + 1, onScreen(look, towards * kArrowRing), turnTowards(look.placement, towards));
        }
    }
    // Drawn last, so that it lies over the items' marks.
    marks_.draw(2 * static_cast<int>(markers.size()), onScreen(look, Vec2(0)));
}

void Minimap::makeMarks(const ui::Look& look) const {
    MarksMadeFor wanted{
        look.placement.xAxis, look.placement.yAxis, look.placement.area.width, look.clip, look.opacity, look.shine,
        look.greyed,          {viewerColor}};
    // The list grows with `markers`, so adding or removing one also makes the pictures anew, and
    // the indices used in `draw` stay right.
    for (const Marker& marker : markers) wanted.colors.push_back(marker.color);
    if (!marks_.empty() && wanted == marksMadeFor_) return;
    marksMadeFor_ = std::move(wanted);
    marks_.clear();
    const auto add = [&](const Mark& mark, bool turning) { marks_.add(mark.look, mark.shape, turning); };
    for (const Marker& marker : markers) {
        add(markOf(look, kDotRadius, marker.color, std::nullopt), false);
        add(markOf(look, kDotRadius, marker.color, Vec2(0, 1)), true);
    }
    add(markOf(look, kViewerRadius, viewerColor, Vec2(0, 1)), true);
}

void Minimap::drawDisc(const ui::Look& look, const TexturePtr& picture, Color tint) const {
    std::vector<Painter::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t corner = 0; corner < kDiscCorners; ++corner) {
        // A corner keeps its place on the screen while its place in the picture turns with the
        // heading; that is how the map rotates.
        const Vec3 outwards = aroundAxis(kUp, 360.f * static_cast<float>(corner) / kDiscCorners) * kForward;
        vertices.push_back({onScreen(look, {outwards.x, outwards.z}),
                            survey_->uvOf(viewer_ + heading_ * outwards * range), Rgba::of(look.apply(tint))});
        // A fan from corner 0: the 48 corners make 46 triangles.
        if (corner >= 2) indices.insert(indices.end(), {0, corner - 1, corner});
    }
    Painter::draw(picture, vertices, indices, look.clip);
}

}  // namespace qv
