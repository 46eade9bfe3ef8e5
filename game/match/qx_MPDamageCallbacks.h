#pragma once

#include "kit/spawning/Placement.h"
#include "net/NetworkBehaviour.h"

namespace qv {

class Damageable;
class Respawner;

/// Carries what the master's damage handlers decide to the other clients: health, its source, kills and the respawns
/// of shared objects, addressed by view. The other clients only repeat it.
class qx_MPDamageCallbacks : public net::NetworkBehaviour {
public:
    /// Null when the view or the handler is missing.
    static Damageable* GetDamageHandlerOfViewID(int id);
    static qv::Respawner* GetRespawnerOfViewID(int id);

    void onWake() override;
    void onEnable() override;
    void onDisable() override;

    /// Relays the health of objects that are not players too.
    bool SyncPropHealth = false;

protected:
    virtual void TransmitDamage(SceneObject& target, SceneObject* source, float damage);
    void relayHealth(SceneObject& target, SceneObject* source);

private:
    void TransmitKill(SceneObject& target);
    void TransmitRespawn(SceneObject& target, const Placement& placement);

    void ReceiveObjectHealth(int viewID, float health);
    void ReceiveDamageSource(int viewID, float health, int sourceViewID);
    void ReceiveObjectKill(int viewID);
    void ReceiveObjectRespawn(int viewID, Vec3 position, Quat rotation);
};

/// The relay of the deathmatch modes, which also keeps the score: frags, deaths and points.
class qx_DMDamageCallbacks : public qx_MPDamageCallbacks {
protected:
    void TransmitDamage(SceneObject& target, SceneObject* source, float damage) override;
};

}  // namespace qv
