/*
 * Builds a player rig with five inactive weapon children and lets a test arm one of them and set
 * up something to shoot at. The constructor writes the projectile prefabs, builds the rig and
 * steps once. After that, arm() passes an item through the inventory and steps the engine while
 * the weapon is being raised.
 */
#include "tests/kit/ArmedRig.h"

#include "engine/core/Fields.h"

namespace qv::test {

QV_COMPONENT(Dummy, Damageable) {}
QV_COMPONENT(DummyBullet, HitscanBullet) {}
QV_COMPONENT(NotingBlast, Blast) {}

namespace {

// addAvatar() searches this text for the entry "layer: 30", so the spelling and spacing of that
// entry matter beyond the YAML. Knife and Grenade have no Reloader, unlike the other three.
constexpr std::string_view kRig = R"(
name: Rig
layer: 30
components:
  - qx_PlayerEventHandler
  - qx_PlayerInventory
  - WeaponSelector: {lowerSeconds: 0.1, raiseSeconds: 0.1}
children:
  - name: Rifle
    active: false
    position: [0, 1.6, 0]
    components:
      - qx_Weapon: {index: 11}
      - qx_ItemIdentifier: {Type: M4}
      - Shooter: {projectile: Prefab/DummyBullet, ProjectileFiringRate: 0.1, spread: 1}
      - Reloader: {ReloadDuration: 2}
  - name: Pistol
    active: false
    position: [0, 1.6, 0]
    components:
      - qx_Weapon: {index: 6, grip: OneHanded}
      - qx_ItemIdentifier: {Type: Pistol}
      - Shooter: {projectile: Prefab/DummyBullet, ProjectileFiringRate: 0.2}
      - Reloader: {ReloadDuration: 1.5}
  - name: Knife
    active: false
    position: [0, 1.6, 0]
    components:
      - qx_Weapon: {index: 9, AnimationType: Melee, canZoom: false}
      - qx_ItemIdentifier: {Type: Knife}
      - Shooter: {projectile: Prefab/DummyBullet, ProjectileFiringRate: 0.5}
  - name: Shotgun
    active: false
    position: [0, 1.6, 0]
    components:
      - qx_Weapon: {index: 23, AnimationType: Shotgun}
      - qx_ItemIdentifier: {Type: PumpShotgun}
      - Shooter: {projectile: Prefab/DummyBullet, projectileCount: 8, spread: 4, ProjectileFiringRate: 0.9}
      - Reloader: {ReloadDuration: 3}
  - name: Grenade
    active: false
    position: [0, 1.6, 0]
    components:
      - qx_Weapon: {index: 8, AnimationType: Thrown}
      - qx_ItemIdentifier: {Type: Grenade}
      - Shooter: {projectile: Prefab/DummyGrenade, launchSpeed: 8, ProjectileFiringRate: 1}
)";

}  // namespace

ArmedRigTest::ArmedRigTest() {
    // The Shooters in kRig name both prefabs, so the files are written before the rig is built.
    writeContent("Prefab/DummyBullet.yaml", "components: [DummyBullet: {Range: 100}]");
    writeContent("Prefab/DummyGrenade.yaml", "components: [SphereCollider: {radius: 0.05}, RigidBody: {mass: 0.4}]");
    rig = build(kRig);
    step();
}

SceneObject& ArmedRigTest::addAvatar() {
    std::string avatar(kRig);
    // The 9 is the length of "layer: 30", so exactly that entry is swapped in the copy. If the
    // entry were missing, find() would give npos and replace() would throw std::out_of_range.
    avatar.replace(avatar.find("layer: 30"), 9, "layer: 23");
    return build(avatar);
}

const ItemType& ArmedRigTest::item(std::string_view name) {
    const ItemType* type = ItemType::find(name);
    // A misspelt name ends the test here with the name in the message, so callers can use the
    // reference without a null check.
    if (!type) throw Error("no item type {}", name);
    return *type;
}

void ArmedRigTest::arm(std::string_view weapon, int reserve) {
    const ItemType& type = item(weapon);
    inventory().TryGiveItem(type);
    // A type without a Unit takes no rounds, and reserve is then ignored.
    if (type.Unit) inventory().TryGiveUnits(*type.Unit, reserve);
    // Being the current item is not enough: the wait also needs the weapon wielded and the
    // SetWeapon activity over, so it does not end in the middle of a switch.
    stepUntil(
        [this, &type] {
            return inventory().currentItemType() == &type && player().CurrentWeaponWielded.get() &&
                   !player().SetWeapon.active();
        },
        2);
}

Dummy& ArmedRigTest::addTarget(float distance) {
    // Doubled braces reach the YAML as single ones. The collider sits on Chest and the Dummy on
    // the root, so a hit has to find its handler through the parent. The box is 1 m deep, so at
    // distance 10 its near face is at 9.5.
    SceneObject& target = build(fmt::format(R"(
name: Target
position: [0, 1.6, {}]
components: [Dummy]
children:
  - name: Chest
    components: [BoxCollider: {{size: [1, 1, 1]}}]
)",
                                            distance));
    return target.require<Dummy>();
}

}  // namespace qv::test
