/*
 * Keeps a list of the enabled spawn points and draws random placements from it. randomPlacement()
 * picks a point, scatters a position around it, sets that on the ground and draws again if the
 * spot is taken.
 */
#include "kit/spawning/qx_SpawnPoint.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "kit/events/qx_Layer.h"

namespace qv {
namespace {

constexpr int kAttempts = 12;
constexpr float kWaistHeight = 1;
constexpr float kGroundReach = 4;
/// Keeps the feet of whoever spawns clear of the ground.
constexpr float kClearance = 0.03f;

std::vector<Handle<qx_SpawnPoint>> points;

bool isFree(Vec3 feet, float radius) {
    // A radius of 0.5 checks from 0.5 m to 1.5 m above the feet; beyond 1 m the sphere would reach
    // below them.
    return physics::overlapSphere(feet + kUp * kWaistHeight, radius, qx_Layer::IgnoreWalkThru).empty();
}

}  // namespace

QV_COMPONENT(qx_SpawnPoint, Component) {
    fields.add("radius", &qx_SpawnPoint::radius);
}

qx_SpawnPoint* qx_SpawnPoint::randomPoint(std::string_view tag) {
    std::erase_if(points, [](const auto& point) { return !point; });
    std::vector<Handle<qx_SpawnPoint>> candidates;
    for (const Handle<qx_SpawnPoint>& point : points) {
        if (!tag.empty() && point->object().tag() == tag) candidates.push_back(point);
    }
    if (candidates.empty()) candidates = points;
    return candidates.empty() ? nullptr : rng().pick(candidates).get();
}

std::optional<Placement> qx_SpawnPoint::randomPlacement(std::string_view tag, float freeRadius) {
    std::optional<Placement> placement;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const qx_SpawnPoint* point = randomPoint(tag);
        if (!point) break;
        placement = point->drawPlacement();
        // After twelve occupied draws the last one is returned all the same; the result is empty
        // only when there is no point.
        if (freeRadius <= 0 || isFree(placement->position, freeRadius)) break;
    }
    return placement;
}

void qx_SpawnPoint::clearAll() {
    points.clear();
}

void qx_SpawnPoint::onEnable() {
    points.emplace_back(this);
}

void qx_SpawnPoint::onDisable() {
    std::erase(points, this);
}

Placement qx_SpawnPoint::drawPlacement() const {
    const Vec2 scatter = rng().inCircle() * radius;
    Vec3 position = object().position() + Vec3(scatter.x, 0, scatter.y);
    // Finds ground from 1 m above the position to 3 m below it; a floor at 0.5 m gives a height of
    // 0.53 m. Without a hit the point's own height stays.
    if (const auto ground = physics::castRay({position + kUp * kWaistHeight, -kUp}, kGroundReach, qx_Layer::Scenery)) {
        position.y = ground->point.y + kClearance;
    }
    return {position, object().rotation()};
}

}  // namespace qv
