#pragma once

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "kit/spawning/Placement.h"

namespace qv {

/// Carries whoever stands on it from waypoint to waypoint and back, resting at both ends. Its object needs a
/// kinematic body and the layer `MovingPlatform`.
class MovingPlatform : public Component {
public:
    enum class RotationMode { None, FollowWaypoints, FaceTravel, CustomRotate };
    enum class StartMode {
        /// Never waits for anyone.
        Always,
        /// Makes one trip when a player steps on it, or for a switch.
        Rider,
        Switch
    };

    /// Sets off for the far end, unless it is under way.
    void depart();
    /// What a player's stepping on it does, on the master.
    void tryAutoStart();
    /// The poses of the waypoint group's children, as they were when the platform woke.
    const std::vector<Placement>& waypoints() const { return waypoints_; }

    void onWake() override;
    void onPhysicsStep() override;
    /// Ahead of those who ride it.
    int stepOrder() const override { return -10; }

    Handle<SceneObject> waypointGroup;
    float speed = 1.5f;
    float restSeconds = 2;
    StartMode startMode = StartMode::Always;
    RotationMode rotationMode = RotationMode::None;
    /// Euler degrees a second, for `CustomRotate`.
    Vec3 rotationSpeed = kZero;

private:
    void travel();
    void turn(Vec3 heading, float share);
    bool wouldCrush(Vec3 step) const;

    std::vector<Placement> waypoints_;
    int target_ = 0;
    int direction_ = -1;
    double restEnd_ = 0;
    bool moving_ = false;
};

EnumNames<MovingPlatform::RotationMode> fieldNames(MovingPlatform::RotationMode);
EnumNames<MovingPlatform::StartMode> fieldNames(MovingPlatform::StartMode);

}  // namespace qv
