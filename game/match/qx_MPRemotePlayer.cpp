/*
 * Moves and acts out a player who is controlled on another client. SerializeState stores each
 * received state in last_; once a frame UpdateNetworkValues copies it into current_, and the
 * position, velocity and rotation steps ease the avatar towards that. The event hub reads the
 * smoothed results through the bindings made in bindHub. Shots take a separate path: FireWeapon
 * queues them, UpdateFiring tries at most one a frame, and the shooter reads its seed and pose
 * from replayed_. While the avatar has a platform, streamed positions are taken as relative to it.
 */
#include "game/match/qx_MPRemotePlayer.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/match/qx_MPMaster.h"
#include "game/player/qx_NameTag.h"
#include "kit/events/qx_Layer.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/movement/qx_BodyAnimator.h"
#include "kit/movement/qx_Controller.h"
#include "kit/weapons/Shooter.h"
#include "kit/weapons/WeaponSelector.h"
#include "net/wire/StateStream.h"

namespace qv {

QV_COMPONENT(qx_MPRemotePlayer, qx_MPNetworkPlayer) {
    fields.add("MaxDeviation", &qx_MPRemotePlayer::MaxDeviation)
        .add("GroundSnapRange", &qx_MPRemotePlayer::GroundSnapRange)
        .add("PredictPosition", &qx_MPRemotePlayer::PredictPosition)
        .add("SimulateLostFrames", &qx_MPRemotePlayer::SimulateLostFrames)
        .add("ShowNetworkPosition", &qx_MPRemotePlayer::ShowNetworkPosition);
}

namespace {

constexpr float kSettlingSeconds = 0.5f;
constexpr float kClimbInterpolationSpeed = 10;
constexpr float kPlatformInterpolationSpeed = 10;
// So low that the floor and the ground snap in UpdatePosition have no effect when nothing is found
// below: max(3, -100000) is still 3.
constexpr float kNoGround = -100000;
constexpr int kMostBodyCrossings = 8;
/// What an avatar may stand on: not what it walks through, not bodies that others push about, not players.
constexpr LayerMask kGroundSnapMask = ~LayerMask::of(qx_Layer::IgnoreRaycast, qx_Layer::Water, qx_Layer::MovableObject,
                                                     qx_Layer::Ragdoll, qx_Layer::RemotePlayer, qx_Layer::Pickup,
                                                     qx_Layer::Trigger, qx_Layer::Debris, qx_Layer::LocalPlayer);
/// Far more than a burst of any weapon over a slow line; a longer backlog would be replayed long after the shots.
constexpr std::size_t kMostWaitingShots = 32;

// Factors are computed as frame time times speed, which passes 1 on a slow frame: 0.2 s at speed
// 10 gives 2. Clamped to 1 the value lands on its target instead of overshooting it.
float lerpFactor(float factor) {
    return std::clamp(factor, 0.f, 1.f);
}

// Turns the short way round, since the remainder lies within -180 to 180. From 350 to 10 the
// difference is 20, not -340, so a factor of 0.5 gives 360. The result is not wrapped back into
// one turn.
float towardsAngle(float from, float to, float factor) {
    const float difference = std::remainder(to - from, 360.f);
    return from + difference * lerpFactor(factor);
}

const Color kTeammateName{122 / 255.f, 180 / 255.f, 210 / 255.f, 1};
const Color kEnemyName{1, 27 / 255.f, 27 / 255.f, 1};

}  // namespace

// Searched for again on each call and null when the avatar has no tag, so callers have to test it.
qx_NameTag* qx_MPRemotePlayer::NameTag() const {
    return object().root().getInChildren<qx_NameTag>();
}

void qx_MPRemotePlayer::onWake() {
    qx_MPNetworkPlayer::onWake();
    acceptActivities();
}

void qx_MPRemotePlayer::acceptActivities() {
    // Only the owner's client speaks for its player.
    forEachMirroredActivity([this](Activity& activity, const std::string& name) {
        // The handlers hold the activity by reference, so it must live as long as they stay
        // registered.
        accept("Start_" + name, net::From::ViewOwner, [&activity] { activity.TryStart(); });
        accept("Stop_" + name, net::From::ViewOwner, [&activity] { activity.TryStop(); });
    });
    // This start carries the weapon index, which the handlers above have no parameter for.
    accept("Start_SetWeapon", net::From::ViewOwner, &qx_MPRemotePlayer::Start_SetWeapon);
}

void qx_MPRemotePlayer::Start_SetWeapon(int weapon) {
    // The index comes over the network, so anything outside -1 to 63 is dropped. ForceSyncWeapon
    // keeps the same range.
    if (weapon >= -1 && weapon < 64) Player().SetWeapon.TryStart(weapon);
}

void qx_MPRemotePlayer::onEnable() {
    bindHub();
    // Restarts the settling time, so an avatar that is disabled and enabled again first stands at
    // the master's pose once more.
    timeOfBirth_ = Time::now();
    settled_ = false;
}

void qx_MPRemotePlayer::bindHub() {
    qx_PlayerEventHandler& hub = Player();
    hub.Rotation.bind(this, [this] { return smoothRotation_; });
    hub.Velocity.bindField(this, velocity_);
    // What its owner pushes the stick to, as received; the local game cannot push it.
    hub.InputMoveVector.bind(this, [this] { return current_.moveInput; });
    // Climbing follows the stream by another rule than walking does, so the avatar jumps to the
    // last received pose at both ends of a climb instead of carrying an old gap from one rule into
    // the other.
    hub.Climb.started.bind(this, [this] { SnapPosition(); });
    hub.Climb.stopped.bind(this, [this] { SnapPosition(); });
}

void qx_MPRemotePlayer::onStart() {
    qx_MPNetworkPlayer::onStart();
    SceneObject& aim = SceneObject::create("FireTransform", &object());
    aim.setActive(false);
    aimingObject_ = aim;
    // Out of sight until it settles at the master's pose, where it stays until its owner says otherwise.
    object().root().setPosition({0, 1000, 0});
    // A state may have arrived before this runs, and then it must not be overwritten. Otherwise
    // last_ is filled as well as current_, because UpdateNetworkValues copies last_ over current_
    // in each frame that it uses.
    if (!streamed_) {
        const Vec3 euler = toEuler(LastMasterRotation);
        last_.position = current_.position = LastMasterPosition;
        last_.rotation = current_.rotation = smoothRotation_ = {euler.x, euler.y};
    }
}

void qx_MPRemotePlayer::prepareShooter(Shooter& shooter, int) {
    // The providers read replayed_ at the moment they are called, so UpdateFiring has to fill it
    // before it tries to fire.
    shooter.fireSeedProvider = [this] { return replayed_.Seed; };
    shooter.firePositionProvider = [this] { return replayed_.Position; };
    shooter.fireRotationProvider = [this] { return replayed_.Rotation; };
}

void qx_MPRemotePlayer::SerializeState(net::StateStream& stream) {
    if (stream.isWriting()) return;
    State received;
    received.serialize(stream);
    setPlatform(received.platformId);
    last_ = received;
    streamed_ = true;
    // Set here directly because UpdateNetworkValues leaves the stick input out of its copy.
    current_.moveInput = received.moveInput;
    // Has to follow the assignment to last_, where it finds the wanted weapon.
    ForceSyncWeapon();
}

void qx_MPRemotePlayer::setPlatform(int platformId) {
    if (platformId == platformIdLastFrame_) return;
    SceneObject* platform = platformId > 0 ? qx_MPMaster::GetTransformOfViewID(platformId) : nullptr;
    // An object that is not found, or that has no collider, counts as no platform. The id is then
    // stored as 0, so if the avatar was on no platform before, the next state with the same id
    // looks it up again.
    if (!platform || !platform->getInChildren<qv::Collider>()) {
        platform = nullptr;
        platformId = 0;
    }
    platform_ = platform;
    Player().Platform.set(platform);
    platformId_ = platformId;
}

void qx_MPRemotePlayer::ForceSyncWeapon() {
    qx_PlayerEventHandler& hub = Player();
    const int wanted = last_.weaponIndex;
    const int held = hub.CurrentWeaponIndex.get();
    // Nothing to do when the weapon is already in hand or the change to it is under way; starting
    // it again for each state would be pointless.
    if (wanted == held || (hub.SetWeapon.active() && hub.SetWeapon.argument() == wanted)) return;
    // Indices -1 and 0 count as the same here: wanted 0 with -1 held changes nothing, while wanted
    // 3 with -1 held starts a change.
    if ((wanted == -1 && held == 0) || (wanted == 0 && held == -1)) return;
    if (wanted >= -1 && wanted < 64) hub.SetWeapon.TryStart(wanted);
}

bool qx_MPRemotePlayer::settling() const {
    return Time::now() <= timeOfBirth_ + kSettlingSeconds;
}

void qx_MPRemotePlayer::onUpdate() {
    qx_MPNetworkPlayer::onUpdate();
    if (view() && view()->isMine()) return;
    // Must be taken before UpdateNetworkValues overwrites it: on a platform this is the smoothed
    // position of the frame before, from which UpdatePosition goes on.
    lastPlatformPosition_ = current_.position;
    UpdateNetworkValues();
    // A loadout that arrives after the stream has emptied the avatar's hands; the owner, standing still, streams no
    // more, so the weapon in hand is kept to the last one streamed here.
    if (streamed_) ForceSyncWeapon();
    UpdatePosition();
    UpdateVelocity();
    UpdateRotation();
    UpdateDebugPrimitive();
    UpdateFiring();
    settled_ = !settling();
}

void qx_MPRemotePlayer::UpdateNetworkValues() {
    if (SimulateLostFrames > 0) {
        // With SimulateLostFrames at 3 the counter runs 2, 1, 0, so two frames keep the old values
        // and the third takes the new ones. At 1 no frame is dropped.
        if (--framesToDrop_ > 0) return;
        framesToDrop_ = SimulateLostFrames;
    }
    current_.position = last_.position;
    current_.rotation = last_.rotation;
    current_.velocity = last_.velocity;
}

void qx_MPRemotePlayer::UpdatePosition() {
    qx_PlayerEventHandler& hub = Player();
    if (settling()) {
        // Only the body stands still: what the owner sent meanwhile is kept, or a player who stands still would stay
        // at the master's pose for good.
        const Vec3 pose = platform_ ? platform_->toWorldPoint(kZero) : LastMasterPosition;
        // Put there, not fallen: the master, who judges the avatar's falls, counts no drop from where it waited.
        hub.Position.set(pose);
        object().root().setPosition(pose);
        const Vec3 master = toEuler(LastMasterRotation);
        smoothRotation_ = {master.x, master.y};
        if (!animated_) SetAnimated(true);
        return;
    }
    if (!animated_) SetAnimated(true);
    // A dead avatar's root is no longer moved by the stream.
    if (hub.Dead.active()) return;
    const float dt = Time::delta();
    const auto factor = [&](float speed) { return lerpFactor(dt * speed); };
    SceneObject& root = object().root();
    if (hub.Climb.active()) {
        root.setPosition(glm::mix(root.position(), current_.position, factor(kClimbInterpolationSpeed)));
        return;
    }
    // Getting on or off a platform changes what the positions are relative to. One frame passes
    // without moving, so that the old position is not blended with one measured from another
    // origin.
    if (platformId_ != platformIdLastFrame_) {
        platformIdLastFrame_ = platformId_;
        lastPlatformPosition_ = current_.position;
        return;
    }
    if (platform_) {
        // The blend is written back to current_, so the next frame starts from it. From x 1
        // towards a received 2, with 0.02 s frames the factor is 0.2 and x goes 1.2, then 1.36.
        current_.position = glm::mix(lastPlatformPosition_, current_.position, factor(kPlatformInterpolationSpeed));
        root.setPosition(platform_->toWorldPoint(current_.position));
        return;
    }
    platformIdLastFrame_ = platformId_;
    Vec3 position = root.position();
    if (PredictPosition) position += current_.velocity * dt;
    // With prediction the velocity does most of the moving and the received position pulls only
    // gently: at 0.02 s a frame, 2% of the gap against 10% without prediction.
    position = glm::mix(position, current_.position, factor(PredictPosition ? 1.f : 5.f));
    StoreGroundAltitude(position);
    // Too far off to catch up smoothly, so it jumps. A MaxDeviation.x of 0 or less turns the jump
    // off.
    if (MaxDeviation.x > 0 && glm::distance(last_.position, position) > MaxDeviation.x) {
        SetPosition(last_.position);
        return;
    }
    // The ceiling comes before the floor so that the ground wins. With a received height of 10 and
    // MaxDeviation.y at 1 the avatar is held to 11, but over ground at 12 it ends at 12.
    position.y = std::min(position.y, current_.position.y + std::max(MaxDeviation.y, 0.f));
    position.y = std::max(position.y, groundAltitude_);
    // Eases a falling avatar down onto nearby ground. UpdateVelocity runs later in the frame, so
    // velocity_ is still that of the frame before.
    if (Controller() && velocity_.y < 0 && position.y < groundAltitude_ + GroundSnapRange) {
        const Vec3 ground(position.x, groundAltitude_ + qx_Controller::kSkinWidth, position.z);
        position = glm::mix(position, ground, lerpFactor(dt * 20));
    }
    root.setPosition(position);
}

void qx_MPRemotePlayer::StoreGroundAltitude(Vec3 position) {
    // Starts above the feet, so that ground the position has sunk slightly into is still met from
    // above. The avatar's own colliders are left out, or it would stand on itself.
    const Ray down{position + kUp, -kUp};
    const QueryFilter filter = QueryFilter(kGroundSnapMask).without(&object().root());
    const std::optional<RayHit> hit = physics::castSphere(down, 0.4f, 10, filter);
    groundAltitude_ = hit ? hit->point.y : kNoGround;
}

void qx_MPRemotePlayer::UpdateVelocity() {
    if (platform_) {
        // On a platform the streamed velocity is ignored and the owner's stick gives the direction
        // instead.
        velocity_ = Vec3(-current_.moveInput.x, 0, current_.moveInput.y);
    } else {
        velocity_ = glm::mix(velocity_, current_.velocity, lerpFactor(Time::delta() * 10));
    }
}

void qx_MPRemotePlayer::UpdateRotation() {
    const float factor = Time::delta() * 10;
    const Vec3 master = toEuler(LastMasterRotation);
    const Vec2 target = settling() ? Vec2(master.x, master.y) : current_.rotation;
    smoothRotation_.x = towardsAngle(smoothRotation_.x, target.x, factor);
    smoothRotation_.y = towardsAngle(smoothRotation_.y, target.y, factor);
    // The body turns by yaw alone; the pitch in smoothRotation_.x reaches others through the hub's
    // Rotation.
    object().root().setRotation(fromEuler({0, smoothRotation_.y, 0}));
}

void qx_MPRemotePlayer::UpdateDebugPrimitive() {
    if (!ShowNetworkPosition) {
        if (networkPositionMarker_) networkPositionMarker_->setActive(false);
        return;
    }
    if (!networkPositionMarker_) networkPositionMarker_ = SceneObject::create("NetworkPosition", &object());
    networkPositionMarker_->setPosition(current_.position + kUp);
    networkPositionMarker_->setActive(true);
}

void qx_MPRemotePlayer::SetPosition(Vec3 position) {
    // On a platform the given position is not used: the avatar is put at the platform's origin.
    if (platform_) position = kZero;
    if (platform_) {
        object().root().setPosition(platform_->toWorldPoint(position));
    } else {
        object().root().setPosition(position);
    }
    // Both copies are set, or the next UpdateNetworkValues would bring back the old position and
    // the avatar would slide away again.
    last_.position = current_.position = position;
}

void qx_MPRemotePlayer::SetRotation(Quat rotation) {
    const Vec3 euler = toEuler(rotation);
    last_.rotation = current_.rotation = {euler.x, euler.y};
    // Skips the smoothing, so that the turn is complete at once.
    smoothRotation_ = current_.rotation;
    object().root().setRotation(fromEuler({0, euler.y, 0}));
}

void qx_MPRemotePlayer::SnapPosition() {
    SetPosition(last_.position);
    SetRotation(fromEuler({last_.rotation.x, last_.rotation.y, 0}));
}

void qx_MPRemotePlayer::SetAnimated(bool value) {
    animated_ = value;
    if (auto* animator = object().root().getInChildren<qx_BodyAnimator>(Inactive::Include)) {
        animator->setEnabled(value);
    }
}

void qx_MPRemotePlayer::FireWeapon(int weaponIndex, Vec3 position, Quat rotation) {
    qx_MPNetworkPlayer::FireWeapon(weaponIndex, position, rotation);
    // The seed is the value of Shots after the base class has handled the shot, so the base call
    // has to come first.
    FireEvent event{weaponIndex, position, rotation, Shots};
    AdjustForBodyCollider(event);
    // When the queue is full the oldest shot gives way to the new one.
    if (fireEvents_.size() >= kMostWaitingShots) fireEvents_.pop_front();
    fireEvents_.push_back(event);
}

// Moves the start of a shot out of the shooter's own avatar, which may stand a little off from
// where the shot was announced and would otherwise be hit by it. Without a shooter for that weapon
// the event is left as it is.
void qx_MPRemotePlayer::AdjustForBodyCollider(FireEvent& event) const {
    const auto found = shooters_.find(event.WeaponIndex);
    if (found == shooters_.end() || !found->second) return;
    // The test ray needs the direction the shot will really take, so the same seed's spread is
    // applied first.
    const Quat aim = found->second->applySpread(event.Rotation, event.Seed);
    const Vec3 direction = aim * kForward;
    const SceneObject& body = const_cast<qx_MPRemotePlayer*>(this)->object().root();
    for (int crossing = 0; crossing < kMostBodyCrossings; ++crossing) {
        const std::optional<RayHit> hit = physics::castRay({event.Position, direction}, 1000, qx_Layer::IgnoreWalkThru);
        if (!hit || !hit->collider->object().isWithin(body)) return;
        // Goes on just behind the surface, or the next ray could meet the same one: a hit 0.3
        // along the ray restarts it at 0.31.
        event.Position = hit->point + direction * 0.01f;
    }
}

/// The avatar's own magazine and timing never hold a replay back: the shooter's client has already fired the shot.
void qx_MPRemotePlayer::UpdateFiring() {
    const WeaponSelector* weapons = WeaponHandler();
    if (fireEvents_.empty() || !weapons) return;
    qx_PlayerEventHandler& hub = Player();
    const FireEvent& head = fireEvents_.front();
    // A shot from a weapon no longer in hand is dropped, or it would block the shots queued behind
    // it.
    if (weapons->CurrentWeaponIndex() != head.WeaponIndex) {
        fireEvents_.pop_front();
        return;
    }
    replayed_ = head;
    hub.Reload.forceStop();
    hub.RefillCurrentWeapon.attempt();
    // A refused attempt leaves the shot at the head of the queue, to be tried again in the next
    // frame.
    if (hub.Fire.attempt()) fireEvents_.pop_front();
}

void qx_MPRemotePlayer::RefreshComponents() {
    qx_MPNetworkPlayer::RefreshComponents();
    refNameColor();
}

void qx_MPRemotePlayer::refNameColor() {
    qx_NameTag* tag = NameTag();
    if (!tag) return;
    switch (BattleMgr::getInstance().selectGameMode) {
        case GameModeType::FreeForAll: tag->Color = kEnemyName; return;
        case GameModeType::TeamDeathMatch:
        case GameModeType::ArmsRace:
        case GameModeType::PistolMatch:
        case GameModeType::Knives:
        case GameModeType::TeamMatch: break;
        default: return;
    }
    // A team number of 0 is taken as not yet assigned. The name is then painted once after 1.5
    // seconds, whatever the number is by that time.
    if (SceneController::instance && SceneController::instance->teamNumber != 0) {
        paintName();
    } else {
        after(1.5f, this, [this] {
            if (SceneController::instance) paintName();
        });
    }
}

void qx_MPRemotePlayer::paintName() {
    if (qx_NameTag* tag = NameTag()) tag->Color = isTeammate() ? kTeammateName : kEnemyName;
}

void qx_MPRemotePlayer::ReceivePlayerKill() {
    if (NameTag()) {
        after(1, this, [this] {
            // Looked up again because the tag may have gone during the delay.
            if (qx_NameTag* later = NameTag()) later->Visible = false;
        });
    }
    qx_MPNetworkPlayer::ReceivePlayerKill();
}

void qx_MPRemotePlayer::ReceivePlayerRespawn(Vec3 position, Quat rotation) {
    qx_MPNetworkPlayer::ReceivePlayerRespawn(position, rotation);
    if (qx_NameTag* tag = NameTag()) {
        tag->Alpha = 0;
        tag->Visible = true;
    }
}

}  // namespace qv
