#pragma once

#include <optional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"

namespace qv {

/// Which colliders a cast or an overlap may find. A bare layer mask converts to it.
struct QueryFilter {
    QueryFilter(LayerMask layers = kAllLayers) : mask(layers) {}

    QueryFilter withTriggers() const {
        QueryFilter filter = *this;
        filter.triggers = true;
        return filter;
    }

    /// Leaves out an object and all beneath it; null leaves out nothing.
    QueryFilter without(const SceneObject* object) const {
        QueryFilter filter = *this;
        filter.ignore = object;
        return filter;
    }

    LayerMask mask;
    bool triggers = false;
    const SceneObject* ignore = nullptr;
};

struct RayHit {
    /// Never null; good until the end of the frame.
    Collider* collider = nullptr;
    /// On the collider's surface.
    Vec3 point = kZero;
    Vec3 normal = kUp;
    /// How far the ray, or the swept sphere's centre, had gone.
    float distance = 0;

    SceneObject& object() const { return collider->object(); }
};

/// Questions about what is where. A cast finds the nearest collider, but none that it starts inside of.
/// Which layers collide with which is set in `content/Physics.yaml`.
namespace physics {

inline constexpr Vec3 kGravity{0, -9.81f, 0};

std::optional<RayHit> castRay(const Ray& ray, float maxDistance, const QueryFilter& filter = {});
std::optional<RayHit> castLine(Vec3 from, Vec3 to, const QueryFilter& filter = {});
std::optional<RayHit> castSphere(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter = {});
std::vector<Collider*> overlapSphere(Vec3 center, float radius, const QueryFilter& filter = {});

/// The frame loop's side: moves the rigid bodies on by one physics step, then tells the listeners.
void simulate();

}  // namespace physics
}  // namespace qv
