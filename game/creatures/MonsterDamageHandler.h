#pragma once

#include "game/creatures/Monster.h"
#include "game/player/qx_DamageHandler.h"

namespace qv {

/// A monster's health. A hit may make the monster flinch or burn; its death may leave something behind.
class MonsterDamageHandler : public qx_DamageHandler {
public:
    /// The `type` of a monster that always drops a pick-up, and of one that shrugs off body hits and drops a weapon.
    static constexpr int kCarrier = 2;
    static constexpr int kGiant = 3;

    Handle<Monster> monster;

    using qx_DamageHandler::Damage;
    void Damage(const qx_DamageInfo& hit) override;
    void Die() override;

    void onWake() override;

private:
    void reactToHeldWeapon();
    void flinch();
    void dropSupplies(Vec3 place);
    void dropByChance(Vec3 place);
    const Template* drawDeathSpawn() const;
    void leave(const Template* item, std::string_view glow, Vec3 place) const;
};

}  // namespace qv
