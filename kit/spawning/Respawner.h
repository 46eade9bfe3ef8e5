#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "kit/effects/SoundSet.h"
#include "kit/events/qx_Timer.h"
#include "kit/spawning/Placement.h"

namespace qv {

/// Brings its object back some time after its death. Only the master keeps that time; it announces each respawn, and
/// the match repeats it on the other clients.
class Respawner : public Component {
public:
    enum class SpawnMode { SamePosition, SpawnPoint };

    /// Starts the wait afresh for whatever is dead, for a client that has just become the master.
    static void resetAll();

    /// Starts the wait.
    void Die();
    /// Now, at a place of its own choosing.
    void Respawn();
    void Respawn(const Placement& placement);

    void onWake() override;

    SpawnMode spawnMode = SpawnMode::SamePosition;
    std::string spawnPointTag;
    float MinRespawnTime = 3;
    float MaxRespawnTime = 3;
    float RespawnCheckRadius = 0.5f;
    SoundSet RespawnSound;

protected:
    /// Puts the object at the placement and starts its next life.
    virtual void Reset(const Placement& placement);

private:
    bool isDead() const;

    Placement home_;
    qx_Timer wait_;
};

EnumNames<Respawner::SpawnMode> fieldNames(Respawner::SpawnMode);

}  // namespace qv
