#pragma once

#include "kit/damage/Damageable.h"
#include "kit/events/qx_Layer.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/inventory/ItemType.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/weapons/Blast.h"
#include "kit/weapons/HitscanBullet.h"
#include "kit/weapons/Shooter.h"
#include "kit/weapons/WeaponSelector.h"
#include "kit/weapons/qx_Weapon.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

/// A damage handler that takes every hit it is given, as long as it lives.
class Dummy : public Damageable {
public:
    using Damageable::Damage;
    void Damage(const qx_DamageInfo& hit) override {
        if (CurrentHealth() <= Tenths{}) return;
        hits.push_back(hit);
        recordSources(hit);
        applyDamage(hit);
    }

    std::vector<qx_DamageInfo> hits;
};

/// A bullet that deals 1.5 to whatever handler the struck collider leads to.
class DummyBullet : public HitscanBullet {
protected:
    void DoHit(const RayHit& hit) override {
        showImpact(hit);
        pushTarget(hit);
        if (Damageable* target = Damageable::GetDamageHandlerOfCollider(*hit.collider)) {
            target->Damage(qx_DamageInfo(1.5, source(), DamageType::Bullet));
        }
    }
};

/// Notes what it would hurt, and how much.
class NotingBlast : public Blast {
public:
    static inline std::vector<std::pair<std::string, float>> struck;

protected:
    void TryDamage(Collider& target, float amount) override { struck.emplace_back(target.object().name(), amount); }
};

/// A local player's rig with a rifle (11), a pistol (6), a knife (9), a pump shotgun (23) and a grenade (8), none yet
/// carried, and a test of its own that steps the engine.
class ArmedRigTest : public EngineTest {
protected:
    ArmedRigTest();

    qx_PlayerEventHandler& player() const { return rig->require<qx_PlayerEventHandler>(); }
    qx_PlayerInventory& inventory() const { return rig->require<qx_PlayerInventory>(); }
    WeaponSelector& selector() const { return rig->require<WeaponSelector>(); }
    static const ItemType& item(std::string_view name);

    /// Gives a weapon with so many rounds in reserve, and waits until it is in the hands.
    void arm(std::string_view weapon, int reserve);
    /// Another player's avatar of the same rig, as a match makes it.
    SceneObject& addAvatar();
    /// A dummy with 10 health whose body is a child collider, so far ahead of the rig.
    Dummy& addTarget(float distance);

    Handle<SceneObject> rig;
};

}  // namespace qv::test
