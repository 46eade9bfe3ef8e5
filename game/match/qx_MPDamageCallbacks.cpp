/*
 * Carries damage, kills and respawns from the room master to the other clients of the room. The
 * kit's global events enter through the handlers connected in onEnable, which do nothing on a
 * client that is not the room master. What they send names its object by view ID, and the Receive
 * methods turn that ID back into a handler or respawner and apply the result. Players take a way
 * of their own for kills and respawns, through their network player or the spawner. The deathmatch
 * class replaces the damage step, so that a hit that empties a player's health goes to the score
 * stats instead.
 */
#include "game/match/qx_MPDamageCallbacks.h"

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"
#include "game/match/qx_MPMaster.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/match/qx_MPPlayerSpawner.h"
#include "game/match/qx_MPPlayerStats.h"
#include "game/player/qx_PlayerDamageHandler.h"
#include "kit/damage/Damageable.h"
#include "kit/events/KitEvents.h"
#include "kit/spawning/Respawner.h"
#include "net/Client.h"

namespace qv {

QV_COMPONENT(qx_MPDamageCallbacks, Component) {
    fields.add("SyncPropHealth", &qx_MPDamageCallbacks::SyncPropHealth);
}

QV_COMPONENT(qx_DMDamageCallbacks, qx_MPDamageCallbacks) {}

Damageable* qx_MPDamageCallbacks::GetDamageHandlerOfViewID(int id) {
    // View IDs count from 1, so 0 or a negative number means "no view" and is not looked up.
    const net::NetworkView* view = id > 0 ? net::NetworkView::find(id) : nullptr;
    return view ? view->object().get<Damageable>() : nullptr;
}

qv::Respawner* qx_MPDamageCallbacks::GetRespawnerOfViewID(int id) {
    const net::NetworkView* view = id > 0 ? net::NetworkView::find(id) : nullptr;
    return view ? view->object().get<qv::Respawner>() : nullptr;
}

void qx_MPDamageCallbacks::onWake() {
    // The names must match the strings given to `call` below. Each of these calls is accepted from
    // the remote master alone, as the receivers change health and life without asking who sent
    // them.
    accept("ReceiveObjectHealth", net::From::RemoteMaster, &qx_MPDamageCallbacks::ReceiveObjectHealth);
    accept("ReceiveDamageSource", net::From::RemoteMaster, &qx_MPDamageCallbacks::ReceiveDamageSource);
    accept("ReceiveObjectKill", net::From::RemoteMaster, &qx_MPDamageCallbacks::ReceiveObjectKill);
    accept("ReceiveObjectRespawn", net::From::RemoteMaster, &qx_MPDamageCallbacks::ReceiveObjectRespawn);
}

void qx_MPDamageCallbacks::onEnable() {
    // The lambda calls the virtual method, so a qx_DMDamageCallbacks gets its own TransmitDamage
    // through this same connection.
    GlobalEvents::TransmitDamage.connect(this, [this](SceneObject& target, SceneObject* source, float damage) {
        TransmitDamage(target, source, damage);
    });
    GlobalEvents::TransmitKill.connect(this, &qx_MPDamageCallbacks::TransmitKill);
    GlobalEvents::TransmitRespawn.connect(this, &qx_MPDamageCallbacks::TransmitRespawn);
}

void qx_MPDamageCallbacks::onDisable() {
    GlobalEvents::TransmitDamage.disconnect(this);
    GlobalEvents::TransmitKill.disconnect(this);
    GlobalEvents::TransmitRespawn.disconnect(this);
}

void qx_MPDamageCallbacks::TransmitDamage(SceneObject& target, SceneObject* source, float) {
    if (net::client().isRoomMaster()) relayHealth(target, source);
}

void qx_MPDamageCallbacks::relayHealth(SceneObject& target, SceneObject* source) {
    const int viewID = qx_MPMaster::GetViewIDOfTransform(&target);
    const Damageable* handler = GetDamageHandlerOfViewID(viewID);
    // Health at or below zero is not relayed: a death travels by TransmitKill, and a health of 0
    // sent as well would be a second, different message about it.
    if (!handler || handler->CurrentHealth() <= Tenths{}) return;
    if (!SyncPropHealth && !dynamic_cast<const qx_PlayerDamageHandler*>(handler)) return;
    const float health = handler->CurrentHealth().value();
    call("ReceiveObjectHealth", net::Target::others(), viewID, health);
    // This repeats the health, so the receiver can apply either call without the other. A source
    // without a view ID cannot be named to the others, and then only the health goes out.
    if (const int sourceID = qx_MPMaster::GetViewIDOfTransform(source); sourceID >= 1) {
        call("ReceiveDamageSource", net::Target::others(), viewID, health, sourceID);
    }
}

namespace {

/// A health is between nothing and the most that the body can have.
bool isHealthOf(const Damageable& handler, float health) {
    // Both ends count as valid: with a maximum of 10, both 0 and 10 pass and 10.5 does not. NaN
    // fails the comparisons and is refused too.
    return health >= 0 && health <= handler.MaxHealth().value();
}

}  // namespace

void qx_MPDamageCallbacks::ReceiveObjectHealth(int viewID, float health) {
    Damageable* handler = GetDamageHandlerOfViewID(viewID);
    if (handler && isHealthOf(*handler, health)) handler->setCurrentHealth(health);
}

void qx_MPDamageCallbacks::ReceiveDamageSource(int viewID, float health, int sourceViewID) {
    Damageable* handler = GetDamageHandlerOfViewID(viewID);
    if (!handler || !isHealthOf(*handler, health)) return;
    handler->setCurrentHealth(health);
    // The source may not exist on this client; the health is kept even then.
    if (SceneObject* source = qx_MPMaster::GetTransformOfViewID(sourceViewID)) handler->setOriginalSource(source);
}

void qx_MPDamageCallbacks::TransmitKill(SceneObject& target) {
    if (!net::client().isRoomMaster()) return;
    // A player's kill goes to all clients, this one included, through the player's own component.
    // For another object only the others are told.
    if (qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(&target)) {
        player->call("ReceivePlayerKill", net::Target::all());
        return;
    }
    if (const int viewID = qx_MPMaster::GetViewIDOfTransform(&target); viewID >= 1) {
        call("ReceiveObjectKill", net::Target::others(), viewID);
    }
}

void qx_MPDamageCallbacks::ReceiveObjectKill(int viewID) {
    Damageable* handler = GetDamageHandlerOfViewID(viewID);
    // Players are left out here because their death comes as ReceivePlayerKill; taking both would
    // let one kill act twice.
    if (!handler || dynamic_cast<qx_PlayerDamageHandler*>(handler)) return;
    handler->Die();
}

void qx_MPDamageCallbacks::TransmitRespawn(SceneObject& target, const Placement& placement) {
    if (!net::client().isRoomMaster()) return;
    if (qx_MPNetworkPlayer::Get(&target)) {
        qx_MPPlayerSpawner::TransmitPlayerRespawn(target, placement);
        return;
    }
    if (const int viewID = qx_MPMaster::GetViewIDOfTransform(&target); viewID >= 1) {
        call("ReceiveObjectRespawn", net::Target::others(), viewID, placement.position, placement.rotation);
    }
}

/// The object comes back where the master brought it back: a place of its own choosing could differ on each client.
/// It stays unseen for a moment, so that it does not show itself flying to its place.
void qx_MPDamageCallbacks::ReceiveObjectRespawn(int viewID, Vec3 position, Quat rotation) {
    qv::Respawner* respawner = GetRespawnerOfViewID(viewID);
    // Players are refused here, as TransmitRespawn sends theirs through the spawner.
    if (!respawner || qx_MPNetworkPlayer::Get(&respawner->object())) return;
    Renderer* renderer = respawner->object().get<Renderer>();
    if (renderer) renderer->setEnabled(false);
    respawner->Respawn(Placement{position, rotation});
    if (renderer) {
        // The renderer can be destroyed within this half second, so a handle is kept and tested
        // instead of the bare pointer.
        after(0.5f, this, [shown = Handle<Renderer>(renderer)] {
            if (shown) shown->setEnabled(true);
        });
    }
}

void qx_DMDamageCallbacks::TransmitDamage(SceneObject& target, SceneObject* source, float damage) {
    if (!net::client().isRoomMaster()) return;
    qx_MPNetworkPlayer* victim = qx_MPNetworkPlayer::Get(&target);
    qx_MPNetworkPlayer* killer = qx_MPNetworkPlayer::Get(source);
    qx_PlayerDamageHandler* handler = victim ? victim->DamageHandler() : nullptr;
    // The source is noted before the health is looked at, so the fatal hit leaves its source on
    // the handler as well.
    if (handler && source) handler->setOriginalSource(source);
    // Props and players still alive take the plain relay. Past this point the target is a player
    // whose health is used up.
    if (!victim || !handler || handler->CurrentHealth() > Tenths{}) {
        relayHealth(target, source);
        return;
    }
    // The health read below already has this damage taken off, so adding the damage gives the
    // health before the hit. At -2 after a hit of 5 the sum is 3, and the hit counts; at -7 after
    // another 5 it is -2, and nothing is scored twice.
    if (damage <= 0 || !killer) return;
    qx_MPPlayerStats* victimStats = victim->Stats();
    qx_MPPlayerStats* killerStats = killer->Stats();
    if (!victimStats || !killerStats) return;
    const auto add = [](qx_MPPlayerStats& stats, const char* name, int amount) {
        stats.Set(name, stats.getInt(name) + amount);
    };
    // Only the hit that took the last of the health counts.
    if (handler->CurrentHealth().value() + damage > 0) {
        if (victim == killer) {
            add(*victimStats, "Deaths", 1);
            add(*victimStats, "Score", -1);
        } else if (victim->TeamNumber != killer->TeamNumber || victim->TeamNumber == 0) {
            // Team 0 makes everyone an opponent, so two players who both have team 0 score against
            // each other.
            add(*killerStats, "Frags", 1);
            add(*killerStats, "Score", 1);
            add(*victimStats, "Deaths", 1);
            add(*victimStats, "Score", -1);
        } else {
            // For a teammate the killer loses a point, and the victim's stats stay as they were.
            add(*killerStats, "Score", -1);
        }
    }
    qx_MPMaster* master = qx_MPMaster::Instance();
    if (!master) return;
    if (victim == killer) {
        // A player who killed himself is listed once, not as victim and killer both. The state is
        // sent even when the hit changed no stat, and then repeats the present values.
        master->TransmitPlayerState({{*victim, {"Deaths", "Score"}}});
    } else {
        master->TransmitPlayerState({{*victim, {"Deaths", "Score"}}, {*killer, {"Frags", "Score"}}});
    }
}

}  // namespace qv
