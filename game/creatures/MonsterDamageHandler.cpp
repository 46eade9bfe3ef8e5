/*
 * Turns hits on a monster into flinching and burning, and its death into a drop. The base class
 * takes each hit first; then the hit's source decides the reaction: a blast, an object with a
 * weapon icon, or else whatever the player holds at that moment. Death passes to the monster's own
 * die, after which a ray looks for the floor and the monster's type picks the drop. Pick-ups end
 * in one helper that sets them down with a glow, while a giant's weapon goes through its item
 * dropper.
 */
#include "game/creatures/MonsterDamageHandler.h"

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/KillRewards.h"
#include "game/battle/WeaponMgr.h"
#include "game/creatures/Quarry.h"
#include "game/creatures/WeaponDrop.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/player/WeaponTags.h"
#include "kit/events/qx_Layer.h"
#include "kit/weapons/Blast.h"

namespace qv {

QV_COMPONENT(MonsterDamageHandler, qx_DamageHandler) {}

namespace {

constexpr float kDeepestDrop = 100;
/// What a monster walks on. A roof is a building's, and the ground beneath it lies inside the building.
constexpr LayerMask kFloors = LayerMask::of(qx_Layer::Ground, qx_Layer::Building);
/// The feet are on the ground, and a ray from there might begin beneath it.
constexpr float kProbeLift = 0.5f;
constexpr float kDropChance = 0.5f;
// Taken of the drops that happen, not of all deaths.
constexpr float kCashShare = 1.f / 8;
/// The seconds survived beyond which cash comes in the second, third and fourth tier.
constexpr std::array kCashTierTimes{180.f, 480.f, 1200.f};
constexpr float kGlowScale = 0.5f;

// Counts the tier times already passed and adds one. At a gameLength of 500, 180 and 480 are
// passed, so the name ends in PickupCash3; at exactly 180 it is still PickupCash1.
const Template* cashPickup() {
    const auto passed = [](float time) { return BattleMgr::getInstance().gameLength > time; };
    return Template::find(
        fmt::format("Prefab/Model/Item/PickupCash{}", 1 + std::ranges::count_if(kCashTierTimes, passed)));
}

}  // namespace

void MonsterDamageHandler::onWake() {
    qx_DamageHandler::onWake();
    monster = object().get<Monster>();
}

void MonsterDamageHandler::Damage(const qx_DamageInfo& hit) {
    qx_DamageHandler::Damage(hit);
    // Read after the base class has taken the hit, so a monster that is dead by now neither
    // flinches nor burns.
    if (!monster || monster->isDie) return;

    if (Source().get<Blast>()) {
        flinch();
    } else if (const auto* tip = Source().get<WeaponIconTip>()) {
        if (killRewards::isExplosive(tip->weaponIcon)) flinch();
        if (tip->weaponIcon == "Incendiary Grenade") monster->addFireEffect();
    } else {
        reactToHeldWeapon();
    }
}

void MonsterDamageHandler::reactToHeldWeapon() {
    const WeaponPo* weapon = quarry::heldWeapon();
    if (!weapon) return;
    const bool heavyHit = isHeadshot || weapon->type == WeaponEquipType::Melee ||
                          weapon->subType == WeaponSubType::Shotgun || weapon->subType == WeaponSubType::SniperRifle;
    // A giant flinches only at a headshot, a melee weapon, a shotgun or a sniper rifle; other
    // types flinch at any held weapon.
    if (monster->monsterPo.type != kGiant || heavyHit) flinch();
    if (weapon->subType == WeaponSubType::Flames) monster->addFireEffect();
}

void MonsterDamageHandler::flinch() {
    monster->fms->changeStatus(CharacterStateType::HIT);
}

void MonsterDamageHandler::Die() {
    if (!running()) return;
    DeathSound.playAt(object().position());
    if (!monster) return;
    monster->die();

    // The depth counts from the lifted start, so the floor may lie up to 99.5 below the feet. With
    // none found nothing is dropped, not even a giant's weapon.
    const Ray down{object().position() + kUp * kProbeLift, -kUp};
    const auto ground = physics::castRay(down, kDeepestDrop, kFloors);
    if (!ground) return;
    switch (monster->monsterPo.type) {
        case kGiant:
            dropWeapon(object(), WeaponMgr::getInstance().getRandomWeaponByType(WeaponEquipType::Primary));
            break;
        case kCarrier: dropSupplies(ground->point); break;
        default: dropByChance(ground->point);
    }
}

// On Hard the health pick-up never comes; otherwise each branch has an even chance.
void MonsterDamageHandler::dropSupplies(Vec3 place) {
    if (rng().chance(kDropChance) || PlayerDataMgr::settings().difficulty == DifficultyLevel::Hard) {
        leave(drawDeathSpawn(), "DropEffectBlue", place);
    } else {
        leave(Template::find("Prefab/Model/Item/PickupHealth"), "DropEffectGreen", place);
    }
}

// Half of these deaths leave nothing, 1/2 * 1/8 = 1/16 leave cash and 7/16 the drawn item. The
// item is drawn first, so an empty DeathSpawnObjects rules out cash too.
void MonsterDamageHandler::dropByChance(Vec3 place) {
    const Template* item = drawDeathSpawn();
    if (!item || !rng().chance(kDropChance)) return;
    if (rng().chance(kCashShare)) {
        leave(cashPickup(), "DropEffectYellow", place);
    } else {
        leave(item, "DropEffectBlue", place);
    }
}

const Template* MonsterDamageHandler::drawDeathSpawn() const {
    return DeathSpawnObjects.empty() ? nullptr : rng().pick(DeathSpawnObjects);
}

void MonsterDamageHandler::leave(const Template* item, std::string_view glow, Vec3 place) const {
    if (!item) return;
    SceneObject& dropped = instantiate(*item, place, object().rotation());
    // As a child of the item the glow moves along with it.
    SceneObject& halo = instantiate(fmt::format("Prefab/Effect/{}", glow), &dropped);
    halo.setLocalPosition(kZero);
    halo.setLocalScale(Vec3(kGlowScale));
}

}  // namespace qv
