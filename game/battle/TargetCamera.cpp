/*
 * Places the camera on a sphere around a point above the target, once a frame after the target has
 * been checked. Input changes the yaw, the pitch and the chosen distance; a ray then shortens the
 * shown distance when something stands between. The chosen distance, oldDistance, survives such a
 * pull-in, and the shown one creeps back to it once the way is free.
 */
#include "game/battle/TargetCamera.h"

#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "kit/events/qx_Layer.h"

namespace qv {
namespace {

/// Degrees for each pixel of a drag and each unit of turning speed.
constexpr float kTurnPerPixel = 0.002f;
constexpr float kMetresPerNotch = 1;
constexpr float kMetresPerPinchFrame = 0.5f;
/// An obstacle nearer to the target than this is left in the way.
constexpr float kNearestPullIn = 1.5f;
// Counted in frames, not seconds: a gap of 5 metres takes about fifty frames to close.
constexpr float kReturnPerFrame = 0.1f;
constexpr LayerMask kObstacles = LayerMask::of(qx_Layer::Ground, qx_Layer::Building);

bool isMoving(const Touch& touch) {
    return touch.phase == TouchPhase::Moved;
}

}  // namespace

QV_COMPONENT(TargetCamera, Component) {
    fields.add("target", &TargetCamera::target)
        .add("initX", &TargetCamera::initX)
        .add("initY", &TargetCamera::initY)
        .add("minCamFov", &TargetCamera::minCamFov)
        .add("maxCamFov", &TargetCamera::maxCamFov)
        .add("roleLookY", &TargetCamera::roleLookY);
}

void TargetCamera::init() {
    x = initX;
    y = initY;
    // Pitch comes first in the Euler angles, so y stands before x.
    object().setEulerAngles({y, x, 0});
}

void TargetCamera::setTarget(SceneObject* target) {
    this->target = target;
    // Both distances are set, so the shown one has no gap to close towards the chosen one.
    distance = oldDistance = minCamFov;
}

float TargetCamera::ClampAngle(float angle, float min, float max) {
    // Takes off one full turn at most: 370 becomes 10, while 800 becomes 440 and is left to the
    // clamp.
    if (std::abs(angle) > 360) angle -= std::copysign(360.f, angle);
    return std::clamp(angle, min, max);
}

bool TargetCamera::isEnlarge(Vec2 oP1, Vec2 oP2, Vec2 nP1, Vec2 nP2) {
    return glm::distance(nP1, nP2) > glm::distance(oP1, oP2);
}

void TargetCamera::onLateUpdate() {
    if (!target) return;
    orbit();
    const Vec3 rolePos = target->position() + kUp * roleLookY;
    const Quat rotation = fromEuler({y, x, 0});
    // The pose is set before the obstacle test, which casts its ray along the new forward
    // direction.
    object().setPose(rolePos - rotation * kForward * distance, rotation);
    zoom();
    avoidObstacles(rolePos);
}

void TargetCamera::orbit() {
    const std::vector<Touch>& touches = Input::touches();
    if (touches.size() != 1 || !isMoving(touches[0])) return;
    // With the default xSpeed of 250 a pixel turns the yaw by half a degree. Yaw is not limited;
    // pitch is.
    x += touches[0].delta.x * xSpeed * kTurnPerPixel;
    y = ClampAngle(y + touches[0].delta.y * ySpeed * kTurnPerPixel, yMinLimit, yMaxLimit);
}

void TargetCamera::zoom() {
    // A positive wheel reading brings the camera nearer, hence the minus.
    if (Input::wheel() != 0) zoomBy(-Input::wheel() * kMetresPerNotch);
    const std::vector<Touch>& touches = Input::touches();
    if (touches.size() < 2 || !(isMoving(touches[0]) || isMoving(touches[1]))) return;
    const bool spread = isEnlarge(oldPosition1_, oldPosition2_, touches[0].position, touches[1].position);
    // The step is fixed for each frame in which a finger moves; how far the fingers moved decides
    // only its direction.
    zoomBy(spread ? -kMetresPerPinchFrame : kMetresPerPinchFrame);
    oldPosition1_ = touches[0].position;
    oldPosition2_ = touches[1].position;
}

void TargetCamera::zoomBy(float metres) {
    // Zooming starts from the shown distance and makes the result the chosen one as well.
    distance = oldDistance = std::clamp(distance + metres, minCamFov, maxCamFov);
}

void TargetCamera::avoidObstacles(Vec3 rolePos) {
    // The ray runs from the look point back towards the camera over the chosen distance, not the
    // shortened one, so it can tell when the whole way is free again.
    const auto hit = physics::castRay({rolePos, -object().forward()}, oldDistance, kObstacles);
    if (!hit) {
        if (isResumeDistance_) resumeOldDistance();
    } else if (hit->object().tag() != "MainCamera" && hit->distance > kNearestPullIn && hit->distance < oldDistance) {
        object().setPosition(hit->point);
        // The next frame's pose starts from this distance, while oldDistance keeps the player's
        // choice to return to.
        distance = hit->distance;
        isResumeDistance_ = true;
    }
}

void TargetCamera::resumeOldDistance() {
    // The last step lands exactly: at 9.95 of 10 the gap is below one step, so the distance
    // becomes 10 and the return ends.
    isResumeDistance_ = oldDistance - distance > kReturnPerFrame;
    distance = isResumeDistance_ ? distance + kReturnPerFrame : oldDistance;
}

}  // namespace qv
