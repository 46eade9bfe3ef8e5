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

Vec2 onScreen(const ui::Look& look, Vec2 share) {
    const Rect& area = look.placement.area;
    return look.placement.toScreen(area.center() + share * area.size() / 2.f);
}

/// A dot; given a direction, it is drawn out to a point that way.
void drawMark(ui::Brush& brush, ui::Look look, Vec2 at, float size, Color color, std::optional<Vec2> direction) {
    ui::Placement& placement = look.placement;
    const float radius = size * placement.area.width / 2;
    ui::Shape shape{.color = color, .radius = radius, .border = 1, .borderColor = kOutline};
    placement.origin = onScreen(look, at);
    placement.area = {-radius, -radius, 2 * radius, 2 * radius};
    if (direction) {
        const Vec2 ahead = placement.xAxis * direction->x + placement.yAxis * direction->y;
        const Vec2 aside = placement.xAxis * direction->y - placement.yAxis * direction->x;
        placement.xAxis = (ahead + aside) * 0.7f + ahead * 0.15f;
        placement.yAxis = (ahead - aside) * 0.7f + ahead * 0.15f;
        shape.corners = Vec4(radius, 0, radius, radius);
    }
    brush.shape(look, shape);
}

}  // namespace

void Minimap::onLateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    viewer_ = camera->object().position();
    heading_ = aroundAxis(kUp, yawOf(glm::cross(camera->object().right(), kUp)));

    NavArea* area = NavArea::current();
    if (!area) {
        survey_.reset();
    } else if (!survey_ || !survey_->isOf(*area)) {
        if (const auto feet = navigation::nearestPoint(viewer_, kEyeToGround)) {
            survey_.emplace(*area, *feet, range, photographed);
        }
    }
}

Vec2 Minimap::locate(Vec3 place) const {
    const Vec3 seen = glm::inverse(heading_) * (place - viewer_);
    return Vec2(seen.x, seen.z) / range;
}

void Minimap::draw(ui::Brush& brush, const ui::Look& look) const {
    if (survey_) {
        drawDisc(look, survey_->photo(), photoTint);
        drawDisc(look, survey_->plan(), planColor);
    }
    for (const MapItem* item : MapItem::all()) {
        const auto marker = std::ranges::find(markers, item->type, &Marker::type);
        if (!item->shown || marker == markers.end()) continue;
        const Vec2 at = locate(item->object().position());
        if (glm::length(at) < kArrowRing) {
            drawMark(brush, look, at, kDotRadius, marker->color, std::nullopt);
        } else {
            drawMark(brush, look, glm::normalize(at) * kArrowRing, kDotRadius, marker->color, glm::normalize(at));
        }
    }
    drawMark(brush, look, Vec2(0), kViewerRadius, viewerColor, Vec2(0, 1));
}

void Minimap::drawDisc(const ui::Look& look, const TexturePtr& picture, Color tint) const {
    std::vector<Painter::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t corner = 0; corner < kDiscCorners; ++corner) {
        const Vec3 outwards = aroundAxis(kUp, 360.f * static_cast<float>(corner) / kDiscCorners) * kForward;
        vertices.push_back({onScreen(look, {outwards.x, outwards.z}),
                            survey_->uvOf(viewer_ + heading_ * outwards * range), Rgba::of(look.apply(tint))});
        if (corner >= 2) indices.insert(indices.end(), {0, corner - 1, corner});
    }
    Painter::draw(picture, vertices, indices, look.clip);
}

}  // namespace qv
