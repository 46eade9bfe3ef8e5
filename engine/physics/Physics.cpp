/*
 * Answers casts and overlaps in two passes: the world lists the colliders that may be met, then
 * each is tested by its real shape. Casts share one search for the nearest hit and differ only in
 * the test they hand it.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace qv::physics {
namespace {

/// Longer casts would only lose precision.
constexpr float kLongestCast = 2000;

/// Calls `test(proxy, unit ray, length)` with a length that shrinks to the nearest hit so far.
template <class Test>
std::optional<RayHit> nearestAlong(Ray ray, float length, float radius, const QueryFilter& filter, Test&& test) {
    // With a unit direction, lengths along the ray are metres.
    ray.direction = normalized(ray.direction);
    length = std::min(length, kLongestCast);
    // Written as a negation so that a length that is not a number is turned away too.
    if (!(length > 0) || ray.direction == kZero || !isFinite(ray.at(length))) return std::nullopt;

    std::optional<RayHit> nearest;
    for (const ColliderProxy* proxy : PhysicsWorld::instance().along(ray, length, Vec3(radius), filter)) {
        // A cast that starts inside a collider passes out of it unhindered. For a sphere cast only
        // the centre counts.
        if (proxy->contains(ray.origin)) continue;
        // After a hit at 8 m the next test stops at 8 m, so whatever it finds is no farther and
        // may simply replace it.
        if (auto hit = test(*proxy, ray, nearest ? nearest->distance : length)) nearest = hit;
    }
    return nearest;
}

}  // namespace

std::optional<RayHit> castRay(const Ray& ray, float maxDistance, const QueryFilter& filter) {
    return nearestAlong(ray, maxDistance, 0, filter, [](const ColliderProxy& proxy, const Ray& unit, float length) {
        return proxy.castRay(unit, length);
    });
}

std::optional<RayHit> castLine(Vec3 from, Vec3 to, const QueryFilter& filter) {
    // The direction need not be a unit vector here; equal ends give a length of 0 and no hit.
    return castRay({from, to - from}, glm::distance(from, to), filter);
}

std::optional<RayHit> castSphere(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter) {
    const btSphereShape sphere(radius);
    const auto sweep = [&](const ColliderProxy& proxy, const Ray& unit, float length) {
        return proxy.sweep(sphere, unit, length);
    };
    return nearestAlong(ray, maxDistance, radius, filter, sweep);
}

std::vector<Collider*> overlapSphere(Vec3 center, float radius, const QueryFilter& filter) {
    std::vector<Collider*> found;
    if (!(radius > 0) || !isFinite(center)) return found;
    PhysicsWorld& world = PhysicsWorld::instance();
    btSphereShape sphere(radius);
    for (ColliderProxy* proxy : world.within({center - radius, center + radius}, filter)) {
        // The list comes from a cube around the sphere: at radius 1, a spot at (0.9, 0.9, 0) from
        // the centre is in the cube but 1.27 away.
        if (world.deepestContact(sphere, toBullet(center, kNoRotation), *proxy)) found.push_back(&proxy->collider());
    }
    return found;
}

void simulate() {
    PhysicsWorld::instance().step();
}

}  // namespace qv::physics
