/*
 * Answers the rig's questions about the body's position, size and ground, and turns a change of
 * ground into a landing. The object found under the feet goes to UpdateCollisions(), which tracks
 * the highest point while there is none and reports the drop when ground returns. Placing the body
 * through setPosition() clears that height, so a teleport is not taken for a fall.
 */
#include "kit/movement/qx_Controller.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"

namespace qv {

QV_COMPONENT(qx_Controller, RigComponent) {
    fields.add("radius", &qx_Controller::radius)
        .add("standingHeight", &qx_Controller::standingHeight)
        .add("crouchingHeight", &qx_Controller::crouchingHeight)
        .add("pushMode", &qx_Controller::pushMode)
        .add("pushSpeed", &qx_Controller::pushSpeed)
        .add("MotorFreeFly", &qx_Controller::MotorFreeFly);
}

EnumNames<qx_Controller::PushMode> fieldNames(qx_Controller::PushMode) {
    return {{"Simplified", qx_Controller::PushMode::Simplified}, {"Kinetic", qx_Controller::PushMode::Kinetic}};
}

/// A heavy body gains less speed from the same push.
void qx_Controller::pushBody(RigidBody& body, Vec3 direction, PushMode mode, Vec3 point) const {
    if (body.kinematic()) return;
    const Vec3 along = normalized(flattened(direction));
    if (along == kZero) return;
    // With a pushSpeed of 3, a mass of 6 gains 0.5 m/s; masses below 1 count as 1, so a light body
    // gains no more than 3.
    const float gain = pushSpeed / std::max(1.f, body.mass);
    if (mode == PushMode::Kinetic) {
        body.push(along * (gain * body.mass), point);
        return;
    }
    const Vec3 velocity = body.velocity();
    // Only the shortfall is added, so repeated pushes do not pile up and a faster body is not
    // slowed: at 0.2 m/s with a gain of 0.5 it gets 0.3.
    const float missing = gain - glm::dot(velocity, along);
    if (missing > 0) body.setVelocity(velocity + along * missing);
}

namespace {

/// How far above and below the feet the ground is looked for.
constexpr float kGroundProbe = 0.1f;

}  // namespace

void qx_Controller::onPhysicsStep() {
    const Vec3 feet = object().position();
    const QueryFilter filter = QueryFilter(qx_Layer::Scenery).without(&Player().object());
    // Starts above the feet, so that a floor they have sunk into slightly is still found.
    const auto ground = physics::castRay({feet + kUp * kGroundProbe, -kUp}, 2 * kGroundProbe, filter);
    UpdateCollisions(ground ? &ground->object() : nullptr);
}

void qx_Controller::bindEvents(qx_PlayerEventHandler& player) {
    player.Position.bind(
        this, [this] { return object().position(); }, [this](Vec3 position) { setPosition(position); });
    player.Radius.bind(this, [this] { return radius; });
    player.Height.bind(this, [this] { return height(); });
    player.Grounded.bind(this, [this] { return grounded(); });
    player.Platform.bind(
        this, [this] { return platform_.get(); }, [this](SceneObject* platform) { platform_ = platform; });
}

void qx_Controller::setPosition(Vec3 position) {
    object().setPosition(position);
    forgetFall();
}

float qx_Controller::height() const {
    return Player().Crouch.active() ? crouchingHeight : standingHeight;
}

/// Another client's landings on this client would only show the player on the minimap, for a hit that does not count.
bool qx_Controller::judgesFalls() const {
    return Player().IsLocalPlayer || (qx_Gameplay::IsMultiplayer && qx_Gameplay::IsMaster());
}

void qx_Controller::UpdateCollisions(SceneObject* ground) {
    // On a ladder the fall height is cleared at each step, so a later fall counts from about where
    // the climber let go.
    if (Player().Climb.active()) forgetFall();
    SceneObject* previous = ground_.get();
    ground_ = ground;
    const float height = object().position().y;
    if (!ground) {
        if (!fallStartHeight_ || height > *fallStartHeight_) fallStartHeight_ = height;
        return;
    }
    if (ground == previous) return;
    // A fall from 10 m to 4 m sends 6 * 0.075 = 0.45. Stepping from one object onto another sends
    // nothing, because previous is set then.
    if (!previous && fallStartHeight_ && *fallStartHeight_ > height && judgesFalls()) {
        Player().FallImpact.send(MotorFreeFly ? 0 : (*fallStartHeight_ - height) * kImpactPerMetre);
    }
    forgetFall();
    onNewGround();
}

}  // namespace qv
