#pragma once

#include "kit/movement/qx_Controller.h"

namespace qv {

class CharacterController;
class Collider;
struct MoveResult;

/// Moves the local player: walking, running, crouching, jumping and falling. While `Climb` runs, it leaves the moving
/// to the ladder. It steps with the physics; `smoothPosition` is where to draw it in between.
class FirstPersonController : public qx_Controller {
public:
    Vec3 smoothPosition() const;
    /// The collider of the child "Trigger"; the body's own when there is none.
    Collider* triggerCollider() const;

    void onWake() override;
    void onStart() override;
    void onPhysicsStep() override;

    /// In metres a second.
    float speed = 4.4f;
    float backwardShare = 0.8f;
    /// How quickly the velocity follows the input, in shares a second.
    float groundResponse = 12;
    float airResponse = 2;
    float gravity = 20;
    /// The upward speed that a jump starts with.
    float MotorJumpForce = 6.6f;
    /// Gives the rig a child collider, a little larger than the body, for pick-ups and the bots' bullets to meet.
    bool PhysicsHasCollisionTrigger = true;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;
    void setPosition(Vec3 position) override;
    virtual void OnStart_Jump();

private:
    void bindActivities(qx_PlayerEventHandler& player);
    void makeTrigger();
    void steer();
    void move();
    /// Moves the body and learns what it met.
    void displace(Vec3 motion);
    void learn(const MoveResult& result);
    void shedSpeed(const MoveResult& result, Vec3 start);
    void push(Collider& obstacle, Vec3 point);
    void turnWith(float degrees);
    void noticeGround(SceneObject* previous);
    void stop();
    void refreshHeight();
    bool canJump() const;
    bool hasHeadroom() const;

    Handle<CharacterController> body_;
    Handle<Collider> trigger_;
    /// The velocity that the player is trying for, and the one that the last step achieved.
    Vec3 throttle_ = kZero;
    Vec3 velocity_ = kZero;
    Vec3 stepStart_ = kZero;
    double lastGroundedTime_ = 0;
    bool jumpDone_ = true;
};

}  // namespace qv
