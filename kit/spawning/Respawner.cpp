/*
 * Waits a random time after a death and then puts the object back, at the pose it woke in or at a
 * spawn point. Die() starts the wait on the master alone, Respawn() chooses the place, and Reset()
 * does the placing, after which the master emits TransmitRespawn. A static list of handles lets
 * resetAll() reach the respawners that have woken.
 */
#include "kit/spawning/Respawner.h"

#include <algorithm>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/spawning/qx_SpawnPoint.h"

namespace qv {

QV_COMPONENT(Respawner, Component) {
    fields.add("spawnMode", &Respawner::spawnMode)
        .add("spawnPointTag", &Respawner::spawnPointTag)
        .add("MinRespawnTime", &Respawner::MinRespawnTime)
        .add("MaxRespawnTime", &Respawner::MaxRespawnTime)
        .add("RespawnCheckRadius", &Respawner::RespawnCheckRadius)
        .add("RespawnSound", &Respawner::RespawnSound);
}

EnumNames<Respawner::SpawnMode> fieldNames(Respawner::SpawnMode) {
    return {{"SamePosition", Respawner::SpawnMode::SamePosition}, {"SpawnPoint", Respawner::SpawnMode::SpawnPoint}};
}

namespace {

std::vector<Handle<Respawner>>& respawners() {
    static std::vector<Handle<Respawner>> all;
    // Respawners that no longer exist leave empty handles behind, which are dropped on each
    // access.
    std::erase_if(all, [](const Handle<Respawner>& respawner) { return !respawner; });
    return all;
}

}  // namespace

void Respawner::resetAll() {
    const std::vector<Handle<Respawner>> all = respawners();
    for (const Handle<Respawner>& respawner : all) {
        if (respawner && respawner->isDead()) respawner->Die();
    }
}

void Respawner::onWake() {
    home_ = {object().position(), object().rotation()};
    respawners().emplace_back(this);
}

void Respawner::Die() {
    if (!qx_Gameplay::IsMaster()) return;
    // Swapped or negative times still give a valid range: 5 and 3 give 3 seconds, -2 and 4 give 0
    // to 4.
    const float low = std::max(0.f, std::min(MinRespawnTime, MaxRespawnTime));
    const float seconds = rng().between(low, std::max(low, MaxRespawnTime));
    wait_.schedule(seconds, this, [this] { Respawn(); });
}

void Respawner::Respawn() {
    std::optional<Placement> placement;
    if (spawnMode == SpawnMode::SpawnPoint)
        placement = qx_SpawnPoint::randomPlacement(spawnPointTag, RespawnCheckRadius);
    // With SamePosition, or when no spawn point is found, the pose taken in onWake() serves.
    Respawn(placement.value_or(home_));
}

void Respawner::Respawn(const Placement& placement) {
    // An early respawn would otherwise be followed by a second one when the wait ran out.
    wait_.cancel();
    Reset(placement);
    if (qx_Gameplay::IsMaster()) GlobalEvents::TransmitRespawn.emit(object(), placement);
}

/// A player comes back standing still, facing the placement's way, and in control again.
void Respawner::Reset(const Placement& placement) {
    object().setActive(true);
    auto* player = object().get<qx_PlayerEventHandler>();
    if (!player) {
        object().setPose(placement.position, placement.rotation);
    } else {
        player->Platform.set(nullptr);
        player->Position.set(placement.position);
        object().setPosition(placement.position);
        // Only the yaw is used, so a tilted placement still leaves the player upright and looking
        // level.
        object().setRotation(fromEuler({0, toEuler(placement.rotation).y, 0}));
        player->Rotation.set({0, toEuler(placement.rotation).y});
        player->Stop.send();
        if (auto* local = dynamic_cast<qx_FPPlayerEventHandler*>(player)) local->InputAllowGameplay.set(true);
    }
    if (!RespawnSound.empty()) RespawnSound.playAt(placement.position);
}

bool Respawner::isDead() const {
    const auto* player = object().get<qx_PlayerEventHandler>();
    // A player is judged by its Dead activity; another object counts as dead while it is inactive.
    return player ? player->Dead.active() : !object().active();
}

}  // namespace qv
