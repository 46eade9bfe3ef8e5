#pragma once

#include "kit/camera/Spring.h"
#include "kit/events/RigComponent.h"

namespace qv {

class Camera;
class FirstPersonController;

/// The local player's eyes. It turns the rig with the look input and pitches itself, follows the body smoothly up
/// stairs and into a crouch, bobs with the stride, gives way to landings, recoil and blasts, and zooms.
class FirstPersonCamera : public RigComponent {
public:
    /// Kicks the view by pitch, yaw and roll. A share of it stays while the shots follow one another, for the player to
    /// pull back down; what the player has not pulled back comes back once the burst is over.
    void addRecoil(Vec3 degrees);
    /// Takes at once the field of view that the camera eases towards, as when the time stands still and it could not.
    void settleZoom();

    void onWake() override;
    void onUpdate() override;
    void onLateUpdate() override;
    /// After the input and before the weapons, so that a shot goes where this frame's view points.
    int stepOrder() const override { return -50; }

    /// The eyes, from the feet.
    Vec3 PositionOffset{0, 1.65f, 0};
    float roll = 0;
    /// Vertical; the camera eases towards it.
    float RenderingFieldOfView = 60;
    Vec2 RotationPitchLimit{88, -88};
    Vec2 RotationYawLimit{-360, 360};
    /// Sideways and vertical, in metres.
    Vec2 bob{0.015f, 0.025f};
    float stepLength = 1.9f;
    float lastingRecoilShare = 0.35f;

    Message<> footfall;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;
    /// Once a frame; turns the view.
    virtual void UpdateInput() = 0;
    void turn(float yaw, float pitch);

private:
    void setRotation(Vec2 pitchAndYaw);
    void stop();
    void pullAgainstClimb(Vec2 turned);
    void stride();
    Vec3 followFeet();
    Vec3 shakeAngles() const;
    void pose();

    Handle<Camera> camera_;
    Handle<FirstPersonController> controller_;
    Spring eyes_{14, 0.9f};
    Spring jolt_{22, 0.7f};
    Spring lean_{7, 1};
    /// The field of view, along x.
    Spring zoom_{18, 1};
    float pitch_ = 0;
    float yaw_ = 0;
    Vec2 pendingRecoil_{0, 0};
    /// Yaw and pitch that recoil has turned the view by since it last came to rest.
    Vec2 climb_{0, 0};
    float sinceRecoil_ = 0;
    float feetHeight_ = 0;
    float stridePhase_ = 0;
    float strideWeight_ = 0;
    float shake_ = 0;
};

}  // namespace qv
