#pragma once

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

namespace qv {

/// What a character ran into in one move.
struct MoveResult {
    bool grounded = false;
    bool hitCeiling = false;
    bool hitWall = false;
    /// Every surface met, in order: for pushing bodies and for shedding speed.
    std::vector<RayHit> hits;
    /// How far moving ground took it along, and by how many degrees that turned; turning is the caller's to do.
    Vec3 carried = kZero;
    float carriedYaw = 0;
};

/// An upright capsule that walks: it slides along walls, climbs steps and gentle slopes, slips off steep ones, keeps
/// to the ground downhill and rides moving ground. It passes through nothing at any speed. Its object's origin is at
/// its feet; gravity is the caller's, and so is teleporting, by setting the object's position.
class CharacterController : public CapsuleCollider {
public:
    CharacterController();

    float stepHeight = 0.4f;
    /// In degrees.
    float slopeLimit = 48;
    /// The gap that it keeps to everything.
    float skinWidth = 0.02f;

    MoveResult move(Vec3 motion);

    /// What it stood on after the last move; null in the air.
    Collider* ground() const { return ground_.get(); }
    bool grounded() const { return static_cast<bool>(ground_); }

    /// Keeps the feet where they are.
    void setHeight(float newHeight);
    bool hasRoomFor(float newHeight);

    void onWake() override { setHeight(height); }

private:
    class Walk;

    void rideGround(Walk& walk);
    void rememberGround(const std::optional<RayHit>& footing);

    Handle<Collider> ground_;
    Vec3 lastPosition_ = kZero;
    /// The feet in the ground's own space, and the ground's heading, after the last move.
    Vec3 anchor_ = kZero;
    float groundYaw_ = 0;
};

}  // namespace qv
