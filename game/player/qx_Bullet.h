#pragma once

#include "kit/weapons/HitscanBullet.h"

namespace qv {

class qx_DamageHandler;

/// A bullet under the game's rules: what it does depends on the layer that it strikes.
class qx_Bullet : public HitscanBullet {
public:
    using HitscanBullet::SetSource;
    void SetSource(SceneObject* source, Tenths damage, int teamNumber);

    Tenths Damage = 1;
    int sourceTeamNumber = qx_DamageInfo::kNoTeam;

protected:
    void DoHit(const RayHit& hit) override;
    virtual void TryDamage(const RayHit& hit);
    virtual void DoKorvexDamage(qx_DamageHandler& target, const RayHit& hit);
    void markHeadshot(qx_DamageHandler& target, const RayHit& hit);
    void showHitMarker() const;

private:
    qx_DamageInfo record() const;
    void damageBot(const RayHit& hit);
    void damageMonster(const RayHit& hit);
};

}  // namespace qv
