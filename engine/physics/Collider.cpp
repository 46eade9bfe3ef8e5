/*
 * Gives a collider its place in physics while it is enabled, by owning the proxy that stands for
 * it there. Bounds and triangles come from the shape and the object's present pose instead, so
 * they work without a proxy. Fields are read when a shape is built, so a running collider needs
 * reshape() after a change.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/RigidBody.h"

namespace qv {

QV_COMPONENT(Collider, Component) {
    fields.add("trigger", &Collider::trigger).add("static", &Collider::isStatic).add("surface", &Collider::surface);
}

namespace {

// Corner 6 has bits 1 and 2 set, so it lies at -x, +y, +z.
std::vector<Vec3> boxTriangles(Vec3 halfSize) {
    // Bits 0 to 2 of a corner's number say on which side it lies in x, y and z.
    constexpr int kCorners[] = {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 2, 3, 0, 3, 1,
                                4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    std::vector<Vec3> points;
    for (const int corner : kCorners) {
        points.push_back(halfSize * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1));
    }
    return points;
}

}  // namespace

// Defaulted here because the unique_ptr needs the complete ColliderProxy to delete it.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::reshape() {
    if (!proxy_) return;
    // The old proxy must leave the world before its successor joins.
    proxy_.reset();
    proxy_ = std::make_unique<ColliderProxy>(*this);
}

Bounds Collider::bounds() const {
    const ColliderShape local = shape();
    const Bounds box{local.center - local.halfSize, local.center + local.halfSize};
    // The shape already holds the world scale, so the pose adds none.
    return box.transformed(composeMatrix(object().position(), object().rotation(), kOne));
}

std::vector<Vec3> Collider::triangles() const {
    ColliderShape local = shape();
    if (local.kind != ColliderShape::Kind::Mesh) local.triangles = boxTriangles(local.halfSize);
    const Vec3 position = object().position();
    const Quat rotation = object().rotation();
    for (Vec3& corner : local.triangles) corner = position + rotation * (local.center + corner);
    return std::move(local.triangles);
}

RigidBody* Collider::body() const {
    return object().getInParents<RigidBody>();
}

void Collider::ignore(Collider& other, bool ignored) {
    for (const auto& [self, partner] : {std::pair{this, &other}, std::pair{&other, this}}) {
        // Clearing dead and equal entries first keeps a repeated call from listing a partner
        // twice.
        std::erase_if(self->ignored_, [gone = partner](const auto& entry) { return !entry || entry == gone; });
        if (ignored) self->ignored_.emplace_back(partner);
    }
    if (proxy_) proxy_->forgetPairs();
}

bool Collider::ignores(const Collider& other) const {
    return std::ranges::any_of(ignored_, [&](const auto& entry) { return entry == &other; });
}

void Collider::onEnable() {
    proxy_ = std::make_unique<ColliderProxy>(*this);
}

void Collider::onDisable() {
    proxy_.reset();
}

}  // namespace qv
