/*
 * Records where the object is after each frame that takes time, drops points older than the
 * trail's seconds, and joins each neighbouring pair with a quad turned towards the viewer.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"

namespace qv {

QV_COMPONENT(TrailRenderer, QuadRenderer) {
    fields.add("seconds", &TrailRenderer::seconds)
        .add("width", &TrailRenderer::width)
        .add("color", &TrailRenderer::color);
}

void TrailRenderer::onEnable() {
    QuadRenderer::onEnable();
    // Replaces all old points, so that no ribbon stretches from where the object was when it was
    // disabled.
    points_.assign(1, {object().position(), Time::now()});
}

void TrailRenderer::onLateUpdate() {
    // While time stands still, points would only pile up in one place.
    if (Time::delta() == 0) return;
    points_.push_back({object().position(), Time::now()});
    std::erase_if(points_, [this](const Point& point) { return Time::now() - point.time > seconds; });
}

Bounds TrailRenderer::bounds() const {
    Bounds bounds;
    for (const Point& point : points_) bounds.include(point.position);
    return bounds;
}

void TrailRenderer::appendQuads(const Viewpoint& viewpoint, std::vector<QuadVertex>& vertices) const {
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const Vec3 along = points_[i].position - points_[i - 1].position;
        const auto addEdge = [&](const Point& point, float side) {
            const auto age = static_cast<float>((Time::now() - point.time) / seconds);
            // At right angles to both the path and the line of sight, so the ribbon shows its full
            // width to the viewer.
            const Vec3 across =
                normalized(glm::cross(along, point.position - viewpoint.position)) * (side * width.at(age) / 2);
            const Rgba bytes = Rgba::of(color.at(age));
            // The side flips both the offset and u. The second edge therefore runs the opposite
            // way to the first, with u going 1, 0, 0, 1, and the four vertices go around the quad
            // instead of crossing it.
            vertices.push_back({point.position + across, {0.5f + side / 2, 0.5f}, bytes});
            vertices.push_back({point.position - across, {0.5f - side / 2, 0.5f}, bytes});
        };
        addEdge(points_[i - 1], 1);
        addEdge(points_[i], -1);
    }
}

}  // namespace qv
