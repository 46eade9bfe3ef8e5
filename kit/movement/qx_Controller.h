#pragma once

#include <optional>

#include "engine/core/Fields.h"
#include "kit/events/RigComponent.h"

namespace qv {

class RigidBody;

/// What the bodies of all player rigs share: their size, the ground under them, and the landing that ends a fall.
/// The feet are at the object's origin. The local player's rig reports its falls, and so, on the master of an online
/// match, does every other player's avatar: the master deals all damage, falls included.
class qx_Controller : public RigComponent {
public:
    /// Whether a push sets a body sliding as a whole, or acts at the point of contact.
    enum class PushMode { Simplified, Kinetic };

    /// The gap that the body keeps to whatever it touches.
    static constexpr float kSkinWidth = 0.02f;
    /// The fall impact for each metre fallen.
    static constexpr float kImpactPerMetre = 0.075f;

    void pushBody(RigidBody& body, Vec3 direction, PushMode mode, Vec3 point) const;

    /// For a body that something else moves, such as another player's avatar: finds the ground under its feet.
    void onPhysicsStep() override;

    float radius = 0.35f;
    float standingHeight = 1.8f;
    float crouchingHeight = 1.15f;
    PushMode pushMode = PushMode::Simplified;
    /// The speed that a push can give a light body.
    float pushSpeed = 3;
    bool MotorFreeFly = false;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;

    virtual void setPosition(Vec3 position);
    float height() const;
    bool grounded() const { return static_cast<bool>(ground_); }
    /// Once for each physics step, after the move, with the ground that the body stands on now.
    void UpdateCollisions(SceneObject* ground);
    /// The body has landed, or has walked from one object onto another.
    virtual void onNewGround() {}
    void forgetFall() { fallStartHeight_.reset(); }

    Handle<SceneObject> platform_;

private:
    bool judgesFalls() const;

    Handle<SceneObject> ground_;
    /// The highest point of the fall in progress.
    std::optional<float> fallStartHeight_;
};

EnumNames<qx_Controller::PushMode> fieldNames(qx_Controller::PushMode);

}  // namespace qv
