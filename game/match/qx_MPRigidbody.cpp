/*
 * Keeps level objects and player contacts consistent between clients, with the master deciding.
 * The master's bodies are moved by physics or by their platform script and streamed through
 * SerializeState; other clients store the pose and approach it in onPhysicsStep, carrying along a
 * local player who stands on the body. Pushes, platform starts and switch uses travel the other
 * way, as requests that the master checks against the sender's player before acting. Because the
 * master can change, control is refreshed when members leave, when a room is joined and when a
 * scene loads. The collision manager works apart from this, on pairs of players.
 */
#include "game/match/qx_MPRigidbody.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Scenes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/match/qx_MPLocalPlayer.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/interaction/PlatformSwitch.h"
#include "kit/movement/MovingPlatform.h"
#include "kit/movement/qx_Controller.h"
#include "net/Client.h"
#include "net/wire/StateStream.h"

namespace qv {

QV_COMPONENT(qx_MPRigidbody, Component) {}
QV_COMPONENT(qx_MPMovingPlatform, qx_MPRigidbody) {}
QV_COMPONENT(qx_MPPushableRigidbody, qx_MPRigidbody) {
    fields.add("MinPushInterval", &qx_MPPushableRigidbody::MinPushInterval);
}
QV_COMPONENT(qx_MPPlatformSwitch, Component) {}
QV_COMPONENT(qx_MPPlayerCollisionManager, Component) {
    fields.add("CheckInterval", &qx_MPPlayerCollisionManager::CheckInterval)
        .add("RestoreInterval", &qx_MPPlayerCollisionManager::RestoreInterval)
        .add("PlayerHeight", &qx_MPPlayerCollisionManager::PlayerHeight);
}

namespace {

// Distances for the contact checks. Reach is how near a player must be to count as touching, and
// kApart is both the limit for looking at a pair of players and the distance beyond which their
// collision comes back.
constexpr float kReach = 2;
constexpr float kApart = 3;
constexpr float kShoulderHeight = 0.75f;
constexpr float kFollowSpeed = 15;

// The list lives inside the function, so it exists from the first call on, whichever body wakes
// first. Entries are handles that may have gone empty, so users test them.
std::vector<Handle<qx_MPRigidbody>>& instances() {
    static std::vector<Handle<qx_MPRigidbody>> bodies;
    return bodies;
}

/// The sender's player when it is near enough to the collider to have touched it.
qx_MPNetworkPlayer* playerNear(net::Sender sender, const Collider* collider) {
    qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(static_cast<int>(sender.id));
    return player && collider && player->IsCloseTo(*collider, kReach) ? player : nullptr;
}

// Clears each bad axis by itself and keeps the others: (NaN, 0.2, 1) becomes (0, 0.2, 1). One NaN
// passed into a player's movement would spread through all later sums.
Vec3 withoutNaN(Vec3 value) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::isnan(value[axis])) value[axis] = 0;
    }
    return value;
}

}  // namespace

void qx_MPRigidbody::RefreshMasterControlAll() {
    for (const Handle<qx_MPRigidbody>& body : instances()) {
        // Virtual, so moving platforms apply their own rule here.
        if (body) body->RefreshMasterControl();
    }
}

RigidBody* qx_MPRigidbody::Body() const {
    return object().get<RigidBody>();
}

void qx_MPRigidbody::RefreshMasterControl() {
    // A kinematic body ignores forces, so on the other clients local physics cannot pull against
    // the streamed pose.
    if (RigidBody* body = Body()) body->setKinematic(!qx_Gameplay::IsMaster());
}

void qx_MPRigidbody::onWake() {
    instances().emplace_back(this);
    // A body that has heard nothing yet stays where the level put it.
    lastPosition_ = object().position();
    lastRotation_ = object().rotation();
}

void qx_MPRigidbody::onEnable() {
    net::Client& client = net::client();
    // The member who left may have been the master, so this client may now have to take over the
    // simulation.
    client.memberLeft.connect(this, [this](const net::Member&) {
        RefreshMasterControl();
        Nudge();
    });
    client.memberJoined.connect(this, [this](const net::Member&) { Nudge(); });
    client.roomJoined.connect(this, [this] { RefreshMasterControl(); });
    Scenes::loaded().connect(this, [this](const std::string&) {
        RefreshMasterControl();
        instances().clear();
    });
}

// Undoes each connection made in onEnable; one added there needs its counterpart here, or a
// disabled body would go on reacting.
void qx_MPRigidbody::onDisable() {
    net::Client& client = net::client();
    client.memberLeft.disconnect(this);
    client.memberJoined.disconnect(this);
    client.roomJoined.disconnect(this);
    Scenes::loaded().disconnect(this);
}

void qx_MPRigidbody::onDestroy() {
    // Sweeps out handles that have gone empty along with its own entry.
    std::erase_if(instances(), [this](const Handle<qx_MPRigidbody>& body) { return !body || body.get() == this; });
}

void qx_MPRigidbody::onStart() {
    // Registers for the stream, so whatever streamsRotation depends on must be settled before this
    // runs.
    if (net::NetworkView* through = view()) through->observe(*this);
    RefreshMasterControl();
}

void qx_MPRigidbody::onPhysicsStep() {
    if (qx_Gameplay::IsMaster()) return;
    // Covers a share of the remaining gap in each step, 0.3 of it at a step of 0.02 s, and never
    // more than the whole.
    const float share = std::min(1.f, Time::delta() * kFollowSpeed);
    object().setPose(glm::mix(object().position(), lastPosition_, share),
                     glm::slerp(object().rotation(), lastRotation_, share));
    const qx_MPLocalPlayer* local = qx_MPLocalPlayer::Instance();
    if (!local) return;
    qx_PlayerEventHandler& hub = local->Player();
    if (hub.Platform.get() != &object()) return;
    // Computed after the body has been moved, so the difference sent below is how far the player
    // must go to keep the same spot on it.
    const Vec3 standPoint = object().toWorldPoint(hub.PositionOnPlatform.get());
    hub.Move.send(withoutNaN(standPoint - local->object().root().position()));
}

void qx_MPRigidbody::SerializeState(net::StateStream& stream) {
    // The locals start from the present pose and are either written out or replaced by what
    // arrives. A received pose goes no further than lastPosition_ and lastRotation_, so the body
    // approaches it smoothly instead of jumping.
    Vec3 position = object().position();
    Quat rotation = object().rotation();
    stream.field(position, 0.001f);
    // Sender and receiver must agree on this answer, or the reader would lose its place in the
    // stream.
    if (streamsRotation()) stream.field(rotation);
    stream.end();
    if (!stream.isWriting()) {
        lastPosition_ = position;
        if (streamsRotation()) lastRotation_ = rotation;
    }
}

void qx_MPRigidbody::Nudge() {
    if (!net::client().isRoomMaster()) return;
    for (qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) {
        if (player->Player().Platform.get() != &object()) continue;
        // Applied once for each player on the body: two riders lower it by 0.2 in all and start
        // two delayed turns.
        object().setPosition(object().position() - Vec3(0, 0.1f, 0));
        after(1, this, [this] { object().setLocalEulerAngles(object().localEulerAngles() + Vec3(0, 0.1f, 0)); });
    }
}

MovingPlatform* qx_MPMovingPlatform::platform() const {
    return object().get<MovingPlatform>();
}

// Works out from the platform's own setup whether its rotation needs streaming, which each client
// can do alike. The base onStart comes last because it registers for the stream.
void qx_MPMovingPlatform::onStart() {
    accept("RequestAutoStart", net::From::Anyone, &qx_MPMovingPlatform::RequestAutoStart);
    if (const MovingPlatform* moving = platform()) {
        if (moving->rotationMode == MovingPlatform::RotationMode::CustomRotate) {
            rotating_ = moving->rotationSpeed != kZero;
        } else if (moving->waypoints().size() > 1) {
            const Vec3 first = toEuler(moving->waypoints().front().rotation);
            // One waypoint that differs from the first by 0.001 or more on any axis is enough:
            // yaws of 0, 0 and 90 make the platform rotating.
            for (const Placement& waypoint : moving->waypoints()) {
                const Vec3 difference = glm::abs(toEuler(waypoint.rotation) - first);
                rotating_ = rotating_ || glm::any(glm::greaterThanEqual(difference, Vec3(0.001f)));
            }
        }
    }
    qx_MPRigidbody::onStart();
}

// Kinematic on the master too, since the platform script moves it and not forces. On the other
// clients that script is switched off, or it would compete with the streamed pose.
void qx_MPMovingPlatform::RefreshMasterControl() {
    if (RigidBody* body = Body()) body->setKinematic(true);
    if (MovingPlatform* moving = platform()) moving->setEnabled(qx_Gameplay::IsMaster());
}

void qx_MPMovingPlatform::onTriggerEnter(Collider& other) {
    if (!qx_Gameplay::IsMultiplayer || qx_Gameplay::IsMaster()) return;
    const qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(&other.object());
    // Each client asks for its own player alone, so one player's entry does not bring a request
    // from everybody who sees it.
    if (player && player->isLocal()) call("RequestAutoStart", net::Target::master());
}

void qx_MPMovingPlatform::RequestAutoStart(net::Sender sender) {
    if (!net::client().isRoomMaster()) return;
    MovingPlatform* moving = platform();
    // The request may come from anyone, so the master starts the platform only if the sender's
    // player is within reach of its collider.
    if (moving && playerNear(sender, object().getInChildren<Collider>())) moving->tryAutoStart();
}

void qx_MPPushableRigidbody::onWake() {
    qx_MPRigidbody::onWake();
    accept("RequestPushRigidBody", net::From::Anyone, &qx_MPPushableRigidbody::RequestPushRigidBody);
    // Heard only while it is enabled; listening again at each enabling would push twice.
    ObjectEvents::Push.listen(this, [this](Vec3 direction, Vec3 point) { Push(direction, point); });
}

void qx_MPPushableRigidbody::Push(Vec3 direction, Vec3 point) {
    // In offline mode no request is sent.
    if (!net::client().offlineMode()) call("RequestPushRigidBody", net::Target::master(), direction, point);
}

void qx_MPPushableRigidbody::RequestPushRigidBody(Vec3 direction, Vec3 point, net::Sender sender) {
    if (!net::client().isRoomMaster() || Time::now() < nextAllowedPushTime_) return;
    // One interval for the body, shared by all players and counted from requests that are later
    // refused as well. At 0.05 s at most 20 requests a second are examined.
    nextAllowedPushTime_ = Time::now() + MinPushInterval;
    qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(static_cast<int>(sender.id));
    const Collider* own = object().getInChildren<Collider>();
    const Collider* theirs = player ? player->Collider() : nullptr;
    const qx_Controller* controller = player ? player->Controller() : nullptr;
    RigidBody* body = Body();
    // A direction of length zero has to be turned away here, because normalizing it below would
    // divide by zero.
    if (!own || !theirs || !controller || !body || glm::length(direction) == 0) return;
    const Bounds bounds = own->bounds();
    const Vec3 centre = theirs->bounds().center();
    // The player must overlap the body's bounds or be no further than its own height from the
    // pushed point. The point is first clamped into the bounds, so a claimed point away from the
    // body cannot make a distant player seem near. At height 2, a distance of 1.5 passes and 2.5
    // does not.
    if (!bounds.contains(centre) &&
        glm::distance(centre, glm::clamp(point, bounds.min, bounds.max)) > player->Player().Height.get()) {
        return;
    }
    // A push must lead away from the player. With direction (1, 0, 0) and the point at x 1, a
    // player at x 0 gives -1 and may push; one at x 2 gives 1 and is refused.
    if (glm::dot(glm::normalize(direction), player->object().root().position() - point) > 0) return;
    // SameAsController falls through to the mode set on the pushing player's own controller.
    const qx_Controller::PushMode mode = PhysicsPushMode == PushForceMode::Kinetic ? qx_Controller::PushMode::Kinetic
                                         : PhysicsPushMode == PushForceMode::Simplified
                                             ? qx_Controller::PushMode::Simplified
                                             : controller->pushMode;
    controller->pushBody(*body, direction, mode, point);
}

void qx_MPPlatformSwitch::onWake() {
    accept("RequestInteraction", net::From::Anyone, &qx_MPPlatformSwitch::RequestInteraction);
    ObjectEvents::ClientTryInteract.listen(this, [this] { ClientTryInteract(); });
}

void qx_MPPlatformSwitch::ClientTryInteract() {
    if (qx_Gameplay::IsMultiplayer && !qx_Gameplay::IsMaster()) call("RequestInteraction", net::Target::master());
}

void qx_MPPlatformSwitch::RequestInteraction(net::Sender sender) {
    // Requests the master sends to itself are refused; this path serves the other clients.
    if (!net::client().isRoomMaster() || sender.isLocal()) return;
    PlatformSwitch* platformSwitch = object().get<PlatformSwitch>();
    qx_MPNetworkPlayer* player = playerNear(sender, object().get<Collider>());
    // The switch is used in the name of the player who asked, not of the master's own.
    if (platformSwitch && player) platformSwitch->interact(player->Player());
}

void qx_MPPlayerCollisionManager::onUpdate() {
    checkCollisions();
    restoreCollisions();
}

void qx_MPPlayerCollisionManager::checkCollisions() {
    if (Time::now() < nextAllowedCheckTime_) return;
    // A CheckInterval below 1 counts as 1.
    nextAllowedCheckTime_ += std::max(1.f, CheckInterval);
    const std::vector<qx_MPNetworkPlayer*> players = qx_MPNetworkPlayer::Players();
    if (players.size() < 2) return;
    for (qx_MPNetworkPlayer* a : players) {
        // Each pair is looked at in both orders, because the tests below are not symmetrical: a is
        // the one in the air, b the one it may land on.
        for (qx_MPNetworkPlayer* b : players) {
            if (a == b) continue;
            const Vec3 from = a->object().root().position();
            const Vec3 to = b->object().root().position();
            if (glm::distance(from, to) > kApart) continue;
            Collider* own = a->Collider();
            Collider* theirs = b->Collider();
            if (a->Player().Grounded.get() || !own || !own->enabled() || !theirs || !theirs->enabled()) continue;
            if (!a->IsCloseTo(*theirs, kReach)) continue;
            // Above a grounded player, a must be higher than the shoulders: with PlayerHeight 2,
            // more than 1.5 up. If b is in the air too, height does not matter.
            if (b->Player().Grounded.get() && from.y - to.y <= PlayerHeight * kShoulderHeight) continue;
            own->ignore(*theirs);
            // A pair that stays close can be listed again by a later check; restoreCollisions
            // deals with each entry separately.
            collidersToRestore_.emplace_back(own, theirs);
        }
    }
}

void qx_MPPlayerCollisionManager::restoreCollisions() {
    if (Time::now() < nextAllowedRestoreTime_) return;
    nextAllowedRestoreTime_ += RestoreInterval;
    for (auto pair = collidersToRestore_.rbegin(); pair != collidersToRestore_.rend();) {
        auto& [own, theirs] = *pair;
        const bool gone = !own || !theirs;
        // A pair with a disabled collider is neither restored nor dropped, but waits in the list
        // until both are enabled and apart.
        const bool apart = !gone && own->enabled() && theirs->enabled() &&
                           glm::distance(own->object().position(), theirs->object().position()) > kApart;
        if (apart) own->ignore(*theirs, false);
        if (gone || apart) {
            // The base of a reverse iterator lies one element further on, hence the step before
            // erasing. With A, B, C and B erased, the call returns C, and the reverse iterator
            // made from it continues at A.
            pair = decltype(pair)(collidersToRestore_.erase(std::next(pair).base()));
        } else {
            ++pair;
        }
    }
}

}  // namespace qv
