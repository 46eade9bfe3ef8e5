/*
 * Walks an object along a path by steering its record in the crowd. A path is found outside the
 * crowd and written straight into the record; each crowd step then moves the record, and the
 * object is placed where it ended. `placedAt_` remembers that place, so any larger difference
 * means that something else moved the object, which drops the path and puts the record on the mesh
 * anew.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/core/Time.h"
#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavArea.h"
#include "engine/physics/Physics.h"

namespace qv {

QV_COMPONENT(NavAgent, CrowdMember) {
    fields.add("speed", &NavAgent::speed)
        .add("acceleration", &NavAgent::acceleration)
        .add("turnSpeed", &NavAgent::turnSpeed)
        .add("looksAhead", &NavAgent::looksAhead);
}

namespace {

constexpr float kTeleportDistance = 0.05f;
constexpr float kSlowestFacedSpeed = 0.2f;
/// The mesh only roughly follows the ground, which is measured this often along the way and this far above and below.
constexpr float kMeasureSpacing = 0.3f;
constexpr float kMeasureReach = 0.6f;
constexpr float kHeightEasing = 25;

// Adds up the known corners ahead and then a straight line to the target, ignoring height. Detour
// lists just the next few corners, so on a long winding way this is an estimate that is too short.
float distanceLeft(const dtCrowdAgent& native) {
    Vec3 at = load(native.npos);
    float total = 0;
    for (int i = 0; i < native.ncorners; ++i) {
        const Vec3 corner(native.cornerVerts[3 * i], native.cornerVerts[3 * i + 1], native.cornerVerts[3 * i + 2]);
        total += glm::length(flattened(corner - std::exchange(at, corner)));
    }
    return total + glm::length(flattened(load(native.targetPos) - at));
}

}  // namespace

bool NavAgent::setDestination(Vec3 destination) {
    const auto path = navigation::findPath(object().position(), destination);
    if (path) follow(*path);
    // `follow` gives up without a word when there is no record, so a path that was found is not
    // yet one that is walked.
    return path && hasPath_;
}

void NavAgent::follow(const NavPath& path) {
    dtCrowdAgent* record = native();
    if (!record) return;
    // Must come before the corridor is set: after a teleport it resets both path and corridor, and
    // would wipe out the new ones.
    catchUpWithObject(NavArea::current()->crowd(), *record);
    const Vec3 goal = path.corners.back();
    // Corridor, target and state are filled in by hand, so Detour takes the path as given and does
    // not search for its own.
    record->corridor.setCorridor(&goal.x, path.polygons.data(), static_cast<int>(path.polygons.size()));
    store(goal, record->targetPos);
    record->targetRef = path.polygons.back();
    record->targetState = DT_CROWDAGENT_TARGET_VALID;
    hasPath_ = true;
    remaining_ = path.length();
}

void NavAgent::resetPath() {
    if (!std::exchange(hasPath_, false)) return;
    remaining_ = 0;
    if (dtCrowdAgent* record = native()) {
        record->targetState = DT_CROWDAGENT_TARGET_NONE;
        store(kZero, record->dvel);
    }
}

void NavAgent::onDisable() {
    CrowdMember::onDisable();
    resetPath();
    velocity_ = kZero;
    // With no remembered place, the next step sets the record on the mesh again, as its new slot
    // needs.
    placedAt_.reset();
}

void NavAgent::catchUpWithObject(const Crowd& crowd, dtCrowdAgent& native) {
    const Vec3 position = object().position();
    if (placedAt_ && glm::distance(*placedAt_, position) < kTeleportDistance) return;
    placedAt_ = position;
    resetPath();
    // Off the mesh the record is made invalid, and `afterCrowdStep` then leaves the object alone.
    // `placedAt_` is set even so, so the search is repeated once the object has moved on.
    const auto spot = crowd.mesh().locateFeet(position);
    native.state = spot ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
    if (!spot) return;
    native.corridor.reset(spot->polygon, &spot->point.x);
    native.boundary.reset();
    store(spot->point, native.npos);
}

void NavAgent::beforeCrowdStep(Crowd& crowd, dtCrowdAgent& native) {
    catchUpWithObject(crowd, native);
    // Written before each step, so changed fields take effect at the next one.
    native.params.maxSpeed = speed;
    native.params.maxAcceleration = acceleration;
    native.params.updateFlags = DT_CROWD_ANTICIPATE_TURNS;
    native.params.updateFlags |= looksAhead ? DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS : DT_CROWD_SEPARATION;
}

void NavAgent::afterCrowdStep(Crowd& crowd, dtCrowdAgent& native) {
    if (native.state != DT_CROWDAGENT_STATE_WALKING) return;
    const Vec3 before = object().position();
    Vec3 position = load(native.npos);
    position.y = blend(before.y, groundHeight(crowd, position), approach(kHeightEasing, Time::delta()));
    // Measured from the real movement, not from what the crowd intended. 0.1 in 0.02 seconds would
    // be 5, which a `speed` of 3.5 cuts to 3.5.
    velocity_ = clampLength(flattened(position - before) / Time::delta(), speed);
    remaining_ = hasPath_ ? distanceLeft(native) : 0;

    Quat rotation = object().rotation();
    const Vec3 heading = flattened(load(native.vel));
    // A nearly still agent's direction jitters, so it keeps its rotation.
    if (turnSpeed > 0 && glm::length(heading) > kSlowestFacedSpeed) {
        rotation = turnTowards(rotation, lookRotation(heading), turnSpeed * Time::delta());
    }
    object().setPose(position, rotation);
    // Marks this move as the agent's own, or the next step could take it for a teleport.
    placedAt_ = position;
}

float NavAgent::groundHeight(const Crowd& crowd, Vec3 onMesh) {
    // Put as a negation so that a distance that is not a number also leads to a measurement.
    if (!(glm::distance(onMesh, measuredAt_) < kMeasureSpacing)) {
        measuredAt_ = onMesh;
        // Without its own object, or the ray could hit the agent itself.
        const QueryFilter ground = QueryFilter(crowd.groundLayers()).without(&object());
        const auto hit = physics::castRay({onMesh + kUp * kMeasureReach, -kUp}, 2 * kMeasureReach, ground);
        // With the mesh at 2.0 and the ground at 1.9 the offset is -0.1, and it is added to the
        // mesh's height until the next measurement. A miss keeps the last offset.
        if (hit) groundOffset_ = hit->point.y - onMesh.y;
    }
    return onMesh.y + groundOffset_;
}

}  // namespace qv
