#pragma once

#include <optional>

#include "engine/physics/Listeners.h"
#include "kit/damage/Damageable.h"
#include "kit/events/qx_Timer.h"

namespace qv {

class qx_MPNetworkPlayer;

/// Decides which hits count: none under spawn protection, online only on the master and none from a team-mate.
/// A subclass that overrides `onStart` calls this class's too.
class qx_DamageHandler : public Damageable, public CollisionListener {
public:
    static qx_DamageHandler* GetDamageHandlerOfCollider(const Collider& collider);

    using Damageable::Damage;
    void Damage(const qx_DamageInfo& hit) override;
    /// Online, a level object that the match speaks of through its view is put out of sight rather than taken away,
    /// so that the master's game state still reports it broken to whoever comes later.
    void Die() override;
    void Reset() override;

    /// Protects for half a second longer than asked, and shows it: by a bar to the local player, by a tint to others.
    void setInvincible(float seconds);
    qx_MPNetworkPlayer* MPNetworkPlayer() const;
    /// Whether spawn protection turns hits away now.
    bool isProtected() const;

    void onStart() override;
    void onCollision(const Collision& collision) override;

    /// When spawn protection ends.
    double currRespawnTime = 0;
    Color friendColor = Color::hex(0x21FF26);
    Color enemyColor = Color::hex(0xE12020);
    float ImpactDamageThreshold = 10;
    float ImpactDamageMultiplier = 0;

private:
    bool keepsSourcesOf(const qx_DamageInfo& hit) const;
    bool isFriendlyFire(const qx_DamageInfo& hit) const;
    void showProtectionBar(float seconds) const;
    void tintBody(float seconds);
    void paintBody(Color color);

    std::optional<Color> bodyColor_;
    qx_Timer tintTimer_;
};

}  // namespace qv
