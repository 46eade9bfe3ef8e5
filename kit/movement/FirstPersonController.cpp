/*
 * Walks a capsule body through the world in physics steps. Each step `steer` turns input, gravity
 * and the present speed into `velocity_`, and `move` sweeps the body by it, then corrects the
 * speed from what was hit and notes the ground. On a ladder both are left out, and motion comes
 * through the player's `Move` event, which ends in `displace`. Other components read and change
 * the speed, the throttle and the jump through the bindings made in `bindEvents`.
 */
#include "kit/movement/FirstPersonController.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "kit/movement/MovingPlatform.h"

namespace qv {

QV_COMPONENT(FirstPersonController, qx_Controller) {
    fields.add("speed", &FirstPersonController::speed)
        .add("backwardShare", &FirstPersonController::backwardShare)
        .add("groundResponse", &FirstPersonController::groundResponse)
        .add("airResponse", &FirstPersonController::airResponse)
        .add("gravity", &FirstPersonController::gravity)
        .add("MotorJumpForce", &FirstPersonController::MotorJumpForce)
        .add("PhysicsHasCollisionTrigger", &FirstPersonController::PhysicsHasCollisionTrigger);
}

namespace {

/// A jump still counts this long after the feet have left an edge.
constexpr float kJumpGraceSeconds = 0.12f;
/// Below this a surface is a wall that takes the speed heading into it.
constexpr float kWallNormalY = 0.3f;
/// The fastest fall; it also keeps a step's motion within what the body can sweep safely.
constexpr float kTerminalSpeed = 55;

}  // namespace

// Between two physics steps this slides from where the last step began to where it ended, so that
// the view does not jerk. Whatever places the player outright must set `stepStart_` too, or the
// view would glide there.
Vec3 FirstPersonController::smoothPosition() const {
    return blend(stepStart_, object().position(), Time::stepFraction());
}

// Without a trigger of its own the body serves as one.
Collider* FirstPersonController::triggerCollider() const {
    return trigger_ ? trigger_.get() : static_cast<Collider*>(body_.get());
}

void FirstPersonController::onWake() {
    CharacterController& body = object().getOrAdd<CharacterController>();
    body.radius = radius;
    body.skinWidth = kSkinWidth;
    body.setHeight(standingHeight);
    body_ = body;
    stepStart_ = object().position();
    qx_Controller::onWake();
}

void FirstPersonController::onStart() {
    setPosition(object().position());
    if (PhysicsHasCollisionTrigger) makeTrigger();
}

void FirstPersonController::makeTrigger() {
    SceneObject& child = SceneObject::create("Trigger", &object());
    child.setLayer(object().layer());
    child.setLocalPose(kZero, kNoRotation);
    trigger_ = child.add<CapsuleCollider>([this](CapsuleCollider& capsule) {
        capsule.trigger = true;
        // One skin wider all round: the radius grows by one width, the height by two, one for each
        // end. `refreshHeight` keeps to the same sum.
        capsule.radius = body_->radius + kSkinWidth;
        capsule.height = body_->height + 2 * kSkinWidth;
        capsule.center = body_->center;
        capsule.surface = body_->surface;
    });
    // The trigger encloses the body, so the body has to leave it out of its own moves.
    body_->ignore(*trigger_);
}

void FirstPersonController::bindEvents(qx_PlayerEventHandler& player) {
    qx_Controller::bindEvents(player);
    bindActivities(player);
    player.IsFirstPerson.bind(this, [] { return true; });
    player.Velocity.bindField(this, velocity_);
    player.MotorThrottle.bindField(this, throttle_);
    player.MotorJumpDone.bindField(this, jumpDone_);
    // Zero while rising or level; a vertical speed of -7 reads as 7.
    player.FallSpeed.bind(this, [this] { return std::max(0.f, -velocity_.y); });
    player.SlopeLimit.bind(this, [this] { return body_->slopeLimit; });
    player.StepOffset.bind(this, [this] { return body_->stepHeight; });
    // In the platform's own space while standing on one, so that the value holds still as the
    // platform moves; otherwise in the world's.
    player.PositionOnPlatform.bind(
        this, [this] { return platform_ ? platform_->toLocalPoint(object().position()) : object().position(); });
    player.Move.bind(this, [this](Vec3 offset) { displace(offset); });
    // Added to the speed as it is, with no mass. `steer` then wears the sideways part off and
    // gravity the upward one.
    player.ForceImpact.bind(this, [this](Vec3 force) { velocity_ += force; });
    player.Stop.bind(this, &FirstPersonController::stop);
}

void FirstPersonController::bindActivities(qx_PlayerEventHandler& player) {
    player.Jump.canStart.bind(this, [this] { return canJump(); });
    player.Jump.started.bind(this, [this] { OnStart_Jump(); });
    // Keeps the player crouched for as long as there is no room to stand up.
    player.Crouch.canStop.bind(this, [this] { return hasHeadroom(); });
}

void FirstPersonController::setPosition(Vec3 position) {
    qx_Controller::setPosition(position);
    stepStart_ = position;
}

void FirstPersonController::OnStart_Jump() {
    jumpDone_ = false;
    // On a ladder, or flying clear of the ground, the jump starts as an activity but gives no
    // lift.
    if ((MotorFreeFly && !grounded()) || Player().Climb.active()) return;
    velocity_.y = MotorJumpForce;
    // Uses up the grace time, so that the same edge does not allow a second jump in the air.
    lastGroundedTime_ = -kInfinity;
}

void FirstPersonController::onPhysicsStep() {
    if (Time::delta() <= 0) return;
    stepStart_ = object().position();
    // Comes before the ladder's early return, so that the height is kept up for climbers too.
    refreshHeight();
    if (Player().Climb.active()) {
        // The ladder moves a climber (`Move`). A step of the body's own would let him slip down it, for a body that
        // stands on nothing feels a little way below it for ground at every move.
        velocity_ = throttle_ = kZero;
        // The present ground is passed as the previous one, so a climber never counts as having
        // just stepped onto a platform; only the collisions are refreshed, and the platform is
        // forgotten once there is no ground.
        noticeGround(body_->ground() ? &body_->ground()->object() : nullptr);
        return;
    }
    steer();
    move();
}

void FirstPersonController::steer() {
    const float seconds = Time::delta();
    qx_PlayerEventHandler& player = Player();
    const bool inControl = !player.Dead.active() && !player.OutOfControl.active();
    Vec2 input = inControl ? player.InputMoveVector.get() : Vec2(0, 0);
    // Keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71). A shorter input stays
    // as it is and gives a slower walk.
    if (glm::length(input) > 1) input = glm::normalize(input);

    const Vec3 forward = normalized(flattened(object().forward()));
    const Vec3 right = normalized(flattened(object().right()));
    // Any backward input slows the whole motion, the sideways part included.
    throttle_ = (right * input.x + forward * input.y) * (speed * (input.y < 0 ? backwardShare : 1));

    const float response = grounded() ? groundResponse : airResponse;
    // Without control the throttle is zero, so a dead player's speed fades out instead of stopping
    // at once.
    const Vec3 horizontal = blend(flattened(velocity_), throttle_, approach(response, seconds));
    float rising = velocity_.y;
    // On the ground no fall builds up, but a jump that has just started is still grounded and has
    // to be slowed from its first step: with gravity 20 and a step of 0.02 seconds, a rise of 8
    // becomes 7.6.
    if (!MotorFreeFly && (!grounded() || rising > 0)) rising -= gravity * seconds;
    velocity_ = {horizontal.x, std::max(rising, -kTerminalSpeed), horizontal.z};
}

void FirstPersonController::move() {
    // Read before the sweep, which finds new ground; `noticeGround` needs both to tell a landing
    // from standing still.
    SceneObject* previousGround = body_->ground() ? &body_->ground()->object() : nullptr;
    const Vec3 start = object().position();
    const MoveResult result = body_->move(velocity_ * Time::delta());
    if (!isFinite(object().position())) object().setPosition(start);
    learn(result);
    shedSpeed(result, start);
    // Only speed into the surface is dropped. A rise while still touching the ground is kept, or a
    // jump would end as it began.
    if ((result.grounded && velocity_.y < 0) || (result.hitCeiling && velocity_.y > 0)) velocity_.y = 0;
    if (result.grounded) {
        lastGroundedTime_ = Time::now();
        jumpDone_ = true;
    }
    noticeGround(previousGround);
}

/// A wall takes the speed heading into it, so that the player slides along it; a step that the body climbs does not.
void FirstPersonController::shedSpeed(const MoveResult& result, Vec3 start) {
    const float stepTop = start.y + body_->stepHeight;
    for (const RayHit& hit : result.hits) {
        // With the feet at 1 and a step height of 0.3, hits up to 1.3 count as steps and cost no
        // speed.
        if (std::abs(hit.normal.y) >= kWallNormalY || hit.point.y <= stepTop) continue;
        const Vec3 across = normalized(flattened(hit.normal));
        const float into = glm::dot(velocity_, across);
        // A speed of (3, 0, 4) against a wall with normal (-1, 0, 0) has -3 into it and becomes
        // (0, 0, 4). Speed leading away from the wall stays.
        if (into < 0) velocity_ -= across * into;
    }
}

// Moves the body at once for others, such as a ladder, without touching `velocity_`. Pushes and a
// platform's turn are handled as in `move`; a motion that is not finite, or one before the body
// exists, is ignored.
void FirstPersonController::displace(Vec3 motion) {
    if (!isFinite(motion) || !body_) return;
    const Vec3 start = object().position();
    learn(body_->move(motion));
    const Vec3 end = object().position();
    if (!isFinite(end)) {
        object().setPosition(start);
    } else if (motion.y == 0 && end.y < start.y && !body_->grounded() && Player().Climb.active()) {
        // A climber who neither rises nor sinks hangs where he is.
        object().setPosition({end.x, start.y, end.z});
    }
}

// Shared by `move` and `displace`: takes over the turn of a platform that carried the body, and
// pushes what was hit from the side.
void FirstPersonController::learn(const MoveResult& result) {
    if (result.carriedYaw != 0) turnWith(result.carriedYaw);
    for (const RayHit& hit : result.hits) {
        if (std::abs(hit.normal.y) < kWallNormalY) push(*hit.collider, hit.point);
    }
}

/// Hands a push to the body's owner online, where only one client moves it: the other clients' copies only follow it,
/// kinematic, and are pushed all the same.
void FirstPersonController::push(Collider& obstacle, Vec3 point) {
    RigidBody* body = obstacle.body();
    if (!body || obstacle.isStatic || (body->kinematic() && !qx_Gameplay::IsMultiplayer)) return;
    // The throttle, not the speed, so only a player who means to walk pushes; one who is thrown or
    // slides against a body does not.
    const Vec3 direction = normalized(flattened(throttle_));
    if (direction == kZero) return;
    if (qx_Gameplay::IsMultiplayer) {
        ObjectEvents::Push.send(body->object(), direction, point);
    } else {
        pushBody(*body, direction, pushMode, point);
    }
}

/// Standing on a turning platform turns the view with it.
void FirstPersonController::turnWith(float degrees) {
    qx_PlayerEventHandler& player = Player();
    const Vec2 rotation = player.Rotation.get();
    player.Rotation.set({rotation.x, rotation.y + degrees});
    // A rotation that reads back unchanged did not take the turn, so the object itself is turned
    // instead.
    if (player.Rotation.get() == rotation) object().setRotation(aroundAxis(kUp, degrees) * object().rotation());
}

void FirstPersonController::noticeGround(SceneObject* previous) {
    SceneObject* ground = body_->ground() ? &body_->ground()->object() : nullptr;
    UpdateCollisions(ground);
    if (!ground) platform_ = nullptr;
    // Staying on the same ground ends here, so a platform is asked to start only when it is
    // stepped on, not at every step.
    if (!ground || ground == previous) return;
    // The collider underfoot may belong to a child of the platform.
    MovingPlatform* platform = ground->getInParents<MovingPlatform>();
    platform_ = platform ? &platform->object() : nullptr;
    if (platform && qx_Gameplay::IsMaster()) platform->tryAutoStart();
}

void FirstPersonController::stop() {
    velocity_ = throttle_ = kZero;
    // Also ends the blend in `smoothPosition`, so that the view rests where the body is.
    stepStart_ = object().position();
}

void FirstPersonController::refreshHeight() {
    const float wanted = height();
    if (wanted == body_->height) return;
    // Growing waits for room overhead. The heights still differ at the next step, so it is tried
    // again until it fits; shrinking needs no room.
    if (wanted > body_->height && !body_->hasRoomFor(wanted)) return;
    body_->setHeight(wanted);
    if (CapsuleCollider* trigger = dynamic_cast<CapsuleCollider*>(trigger_.get())) {
        trigger->height = wanted + 2 * kSkinWidth;
        trigger->center = body_->center;
        // Comes after both height and centre are set, so that the shape is built from the new
        // pair.
        trigger->reshape();
    }
}

bool FirstPersonController::canJump() const {
    const qx_PlayerEventHandler& player = Player();
    // Asked before death and loss of control, so a climber may always start a jump; `OnStart_Jump`
    // then gives it no lift.
    if (player.Climb.active()) return true;
    if (player.Dead.active() || player.OutOfControl.active()) return false;
    if (MotorFreeFly) return grounded();
    // A player who walked off an edge 0.1 seconds ago may still jump; after 0.12 he may not.
    return grounded() || Time::now() - lastGroundedTime_ < kJumpGraceSeconds;
}

bool FirstPersonController::hasHeadroom() const {
    // At full height there is nothing to grow into, so the query for room is spared.
    return body_->height >= standingHeight || body_->hasRoomFor(standingHeight);
}

}  // namespace qv
