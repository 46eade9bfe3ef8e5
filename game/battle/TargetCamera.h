#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qv {

/// Orbits a target from behind and above, and comes in front of walls that would hide it. One finger turns it; two
/// fingers or the wheel zoom.
class TargetCamera : public Component {
public:
    /// A new target always starts close.
    void setTarget(SceneObject* target);

    static float ClampAngle(float angle, float min, float max);
    /// Whether two fingers have spread.
    static bool isEnlarge(Vec2 oP1, Vec2 oP2, Vec2 nP1, Vec2 nP2);

    void onWake() override { init(); }
    void onLateUpdate() override;

    Handle<SceneObject> target;
    /// From the point that it looks at: now, and as the player chose it.
    float distance = 10;
    float oldDistance = 10;
    /// Yaw and pitch.
    float x = 0;
    float y = 0;
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLimit = 0;
    float yMaxLimit = 40;
    float initX = 350;
    float initY = 35;
    /// The nearest and the farthest zoom, in metres.
    float minCamFov = 2;
    float maxCamFov = 12;
    /// How far above the target's position it looks.
    float roleLookY = 1.1f;

private:
    void init();
    void orbit();
    void zoom();
    void zoomBy(float metres);
    void avoidObstacles(Vec3 rolePos);
    void resumeOldDistance();

    bool isResumeDistance_ = false;
    Vec2 oldPosition1_{0};
    Vec2 oldPosition2_{0};
};

}  // namespace qv
