/*
 * Drives an object along a list of waypoint poses copied when it wakes. A trip begins in depart(),
 * which picks the direction and the next target; physics steps then move the platform from
 * waypoint to waypoint until it reaches the first or last one, where it rests. The waypoint being
 * left is target_ - direction_, so the two fields together name the current leg. A step that would
 * press a character into the floor is skipped and tried again on the next one.
 */
#include "kit/movement/MovingPlatform.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "kit/events/qx_Layer.h"

namespace qv {

QV_COMPONENT(MovingPlatform, Component) {
    fields.add("waypointGroup", &MovingPlatform::waypointGroup)
        .add("speed", &MovingPlatform::speed)
        .add("restSeconds", &MovingPlatform::restSeconds)
        .add("startMode", &MovingPlatform::startMode)
        .add("rotationMode", &MovingPlatform::rotationMode)
        .add("rotationSpeed", &MovingPlatform::rotationSpeed);
}

EnumNames<MovingPlatform::RotationMode> fieldNames(MovingPlatform::RotationMode) {
    using Mode = MovingPlatform::RotationMode;
    return {{"None", Mode::None},
            {"FollowWaypoints", Mode::FollowWaypoints},
            {"FaceTravel", Mode::FaceTravel},
            {"CustomRotate", Mode::CustomRotate}};
}

EnumNames<MovingPlatform::StartMode> fieldNames(MovingPlatform::StartMode) {
    using Mode = MovingPlatform::StartMode;
    return {{"Always", Mode::Always}, {"Rider", Mode::Rider}, {"Switch", Mode::Switch}};
}

namespace {

/// Degrees a second that a platform facing its travel turns at.
constexpr float kFacingTurnSpeed = 90;
/// How far below its underside a platform looks for someone it would press into the floor.
constexpr float kCrushReach = 0.05f;

}  // namespace

void MovingPlatform::onWake() {
    if (auto* body = object().get<RigidBody>()) body->setKinematic(true);
    // Emptied first, so that waking again does not append the same route twice.
    waypoints_.clear();
    if (waypointGroup) {
        for (const SceneObject* point : waypointGroup->children()) {
            waypoints_.push_back({point->position(), point->rotation()});
        }
    }
}

// With three waypoints the targets run 1, 2, rest, 1, 0, rest. Fewer than two waypoints leave it
// standing. It does not look at restEnd_, so a direct call also cuts a rest short.
void MovingPlatform::depart() {
    const int last = static_cast<int>(waypoints_.size()) - 1;
    if (moving_ || last < 1) return;
    if (target_ >= last) direction_ = -1;
    if (target_ <= 0) direction_ = 1;
    target_ += direction_;
    moving_ = true;
}

void MovingPlatform::tryAutoStart() {
    if (startMode == StartMode::Rider && !moving_ && Time::now() >= restEnd_) depart();
}

void MovingPlatform::onPhysicsStep() {
    if (rotationMode == RotationMode::CustomRotate) {
        object().setRotation(object().rotation() * fromEuler(rotationSpeed * Time::delta()));
    }
    if (!moving_ && startMode == StartMode::Always && Time::now() >= restEnd_) depart();
    if (moving_) travel();
}

void MovingPlatform::travel() {
    const Placement& from = waypoints_[target_ - direction_];
    const Placement& goal = waypoints_[target_];
    const Vec3 position = object().position();
    const Vec3 next = moveTowards(position, goal.position, speed * Time::delta());
    // Returns before anything changes, so target_ and moving_ stand and the leg resumes once the
    // way is free.
    if (wouldCrush(next - position)) return;
    object().setPosition(next);

    const float leg = glm::distance(from.position, goal.position);
    // The share is how much of the leg is covered: 1.5 m short of the goal on a 6 m leg gives
    // 0.75. Two waypoints in one place make a leg of 0, which takes the whole turn instead of
    // dividing by zero.
    turn(goal.position - from.position, leg > 0 ? 1 - glm::distance(next, goal.position) / leg : 1);
    // Arrival is an exact comparison, so it depends on moveTowards ending on the goal itself.
    if (next != goal.position) return;
    const int last = static_cast<int>(waypoints_.size()) - 1;
    if (target_ == 0 || target_ == last) {
        moving_ = false;
        restEnd_ = Time::now() + restSeconds;
    } else {
        target_ += direction_;
    }
}

void MovingPlatform::turn(Vec3 heading, float share) {
    if (rotationMode == RotationMode::FollowWaypoints) {
        object().setRotation(blend(waypoints_[target_ - direction_].rotation, waypoints_[target_].rotation, share));
    } else if (rotationMode == RotationMode::FaceTravel && flattened(heading) != kZero) {
        const Quat facing = lookRotation(flattened(heading));
        object().setRotation(turnTowards(object().rotation(), facing, kFacingTurnSpeed * Time::delta()));
    }
}

/// Going down onto someone who stands on the floor beneath it would press them into that floor.
bool MovingPlatform::wouldCrush(Vec3 step) const {
    if (step.y >= 0) return false;
    const auto* collider = object().get<Collider>();
    if (!collider) return false;
    const Bounds bounds = collider->bounds();
    // Half the diagonal covers the whole box from its centre; step.y is negative here, so
    // subtracting it adds the drop.
    const float reach = glm::length(bounds.size()) / 2 - step.y + kCrushReach;
    const QueryFilter filter(
        LayerMask::of(qx_Layer::LocalPlayer, qx_Layer::RemotePlayer, qx_Layer::CPU, qx_Layer::Enemy));
    for (Collider* other : physics::overlapSphere(bounds.center(), reach, filter)) {
        auto* character = dynamic_cast<CharacterController*>(other);
        if (!character || !character->grounded()) continue;
        const Bounds body = character->bounds();
        // With the underside at 2 m and a step of -0.03 m, a head between 1.92 m and 2.05 m counts
        // as beneath.
        const bool beneath =
            body.max.y <= bounds.min.y + kCrushReach && body.max.y > bounds.min.y + step.y - kCrushReach;
        const bool across = body.max.x > bounds.min.x && body.min.x < bounds.max.x && body.max.z > bounds.min.z &&
                            body.min.z < bounds.max.z;
        if (beneath && across) return true;
    }
    return false;
}

}  // namespace qv
