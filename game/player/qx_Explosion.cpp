/*
 * Carries out a blast's visible effects and its damage under the game's rules. The effect
 * template's name picks the effect, and a flashbang goes on to blind or dazzle the local player.
 * Damage takes a separate path, chosen by the layer of the struck collider: bots through their hit
 * box, monsters with a multiplied amount, the rest through `qx_DamageHandler`. Sides are compared
 * through the combatant that `combatantOf` finds for `OriginalSource()`.
 */
#include "game/player/qx_Explosion.h"

#include "engine/audio/Sound.h"
#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/FireMove.h"
#include "game/battle/FlashbangEffect.h"
#include "game/battle/SceneController.h"
#include "game/creatures/Monster.h"
#include "game/creatures/MonsterDamageHandler.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/util/MapUtil.h"
#include "game/foundation/util/PhysicsUtil.h"
#include "game/player/qx_DamageHandler.h"
#include "game/player/qx_FPController.h"
#include "kit/bots/HitBox.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "kit/events/qx_PlayerEventHandler.h"

namespace qv {

QV_COMPONENT(qx_Explosion, Blast) {
    fields.add("HitSound", &qx_Explosion::HitSound);
}

namespace {

constexpr float kSmokeEmitSeconds = 15;
constexpr float kSmokeSeconds = 25;
/// A flashbang further away than this is not seen at all.
constexpr float kFlashReach = 100;
constexpr float kEyeHeight = 1.7f;
/// The blast must lie within this sector ahead of the player to blind.
constexpr int kFacingSector = 180;
/// Monsters are built to take blasts: a rocket hurts them ten times over, any other blast five.
constexpr float kRocketOnMonsters = 10;
constexpr float kBlastOnMonsters = 5;
// Compared with the blast object's whole name, suffix included; under any other name a rocket
// would get the smaller factor.
constexpr const char* kRocketBlast = "MissileExplosion(Clone)";
constexpr float kMonsterEffectHeight = 0.8f;
constexpr float kHeadshotEffectSeconds = 6;

// Looks up the parents first, then through the whole tree from the root, so a combatant on a
// sibling branch is found too. Null if there is none.
Vireon::Combatant* combatantOf(SceneObject& object) {
    auto* combatant = object.getInParents<Vireon::Combatant>();
    return combatant ? combatant : object.root().getInChildren<Vireon::Combatant>(Inactive::Include);
}

}  // namespace

// Names are matched exactly, so a renamed template falls through to the last branch and loses its
// special handling.
void qx_Explosion::spawnEffect(const Template& effect) {
    const std::string& name = effect.name();
    if (name == "SmokeParticle") {
        SceneObject& smoke = instantiate(effect, object().position(), object().rotation());
        const Handle<SceneObject> kept = smoke;
        // Emission stops after 15 seconds but the object stays until 25, which leaves the last
        // puffs 10 seconds to thin out. The handle is tested because the smoke may be gone by
        // then.
        after(kSmokeEmitSeconds, &smoke, [kept] {
            if (kept)
                for (ParticleSystem* emitter : kept->getAllInChildren<ParticleSystem>()) emitter->stop();
        });
        smoke.destroy(kSmokeSeconds);
    } else if (name == "IncendiaryEffect") {
        SceneObject& fire = instantiate(effect, object().position(), kNoRotation);
        if (auto* move = fire.getInChildren<FireMove>(Inactive::Include)) move->SetSource(&OriginalSource());
    } else if (name == "FlashbangEffect") {
        instantiate(effect, object().position(), kNoRotation);
        blindLocalPlayer();
    } else {
        instantiate(effect, object().position(), object().rotation());
    }
}

/// A player who sees the flash coming is blinded; anyone else near enough is only dazzled.
void qx_Explosion::blindLocalPlayer() const {
    const SceneController* battle = SceneController::instance.get();
    if (!battle || !battle->hero) return;
    const SceneObject& hero = battle->hero->object();
    const Vec3 blast = object().position();
    if (glm::distance(blast, hero.position()) >= kFlashReach) return;

    // Sight is judged by name: the object the ray returns must have a root named like the hero. No
    // object at all counts as out of sight.
    SceneObject* seen = PhysicsUtil::getColliderObjByRayToPoint(blast, hero.position(), kEyeHeight, object().name());
    const bool inSight = seen && seen->root().name() == hero.name();
    // Only x and z enter the bearing, so height plays no part in whether the player faces the
    // blast.
    const double bearing = MapUtil::getAngle(hero.position().x, hero.position().z, blast.x, blast.z);
    const bool facing = MapUtil::isInAngel(kFacingSector, hero.eulerAngles().y, bearing);
    const auto* player = hero.get<qx_PlayerEventHandler>();
    const bool dead = player && player->Dead.active();

    Camera* camera = Camera::main();
    if (!camera) return;
    const qv::Sound* ringing = HitSound.empty() ? nullptr : qv::Sound::find(HitSound);
    // The effect is reused if the camera already has one, so repeated flashes do not pile up
    // components. A dead player is at most dazzled.
    camera->object().getOrAdd<FlashbangEffect>().play(inSight && facing && !dead, ringing);
}

// No team is passed; online, `qx_DamageHandler` looks up the side of a hit without one from its
// own `OriginalSource()`.
qx_DamageInfo qx_Explosion::record(float amount) const {
    return {amount, &Source(), &OriginalSource(), DamageType::Explosion};
}

/// A blast never heals: what lies beyond its reach takes nothing.
void qx_Explosion::TryDamage(Collider& target, float amount) {
    amount = std::max(0.f, amount);
    // The message goes out whatever the layer or side, with the amount before any monster factor.
    // In `Both` mode the handlers below then run as well.
    if (DamageMode == DamageMode::OrrinMessage || DamageMode == DamageMode::Both)
        ObjectEvents::Damage.send(target.object(), amount);
    if (DamageMode != DamageMode::DamageHandler && DamageMode != DamageMode::Both) return;
    switch (target.object().layer()) {
        case qx_Layer::CPU: {
            Vireon::HitBox* box = target.object().get<Vireon::HitBox>();
            const Vireon::Combatant* thrower = combatantOf(OriginalSource());
            if (!box || !thrower) return;
            // A hit box without an owner has no side to compare, so it is hurt.
            if (const Vireon::Combatant* owner = box->owner(); owner && owner->myTeamID == thrower->myTeamID) return;
            box->Damage(record(amount));
            return;
        }
        case qx_Layer::Monster: damageMonster(target, amount); return;
        default:
            if (sparesLocalPlayer() && target.object().layer() == qx_Layer::LocalPlayer) return;
            if (qx_DamageHandler* handler = qx_DamageHandler::GetDamageHandlerOfCollider(target))
                handler->Damage(record(amount));
    }
}

void qx_Explosion::damageMonster(Collider& target, float amount) const {
    qx_DamageHandler* handler = qx_DamageHandler::GetDamageHandlerOfCollider(target);
    // Health is tested before the hit: a dead monster gives no sound or effect, while the blow
    // that kills still does.
    if (!handler || handler->CurrentHealth() <= 0) return;
    // An amount of 12 becomes 120 from a rocket and 60 from another blast.
    const float factor = object().name() == kRocketBlast ? kRocketOnMonsters : kBlastOnMonsters;
    handler->Damage(record(amount * factor));
    if (auto* monster = dynamic_cast<MonsterDamageHandler*>(handler); monster && monster->monster)
        monster->monster->playHitSound();
    const SceneController* battle = SceneController::instance.get();
    if (!battle || !battle->headshotEffect) return;
    const SceneObject& body = handler->object();
    instantiate(*battle->headshotEffect, body.position() + kUp * kMonsterEffectHeight, body.rotation())
        .destroy(kHeadshotEffectSeconds);
}

/// Offline, the player's own side's blasts do not hurt the player.
bool qx_Explosion::sparesLocalPlayer() const {
    // Online, team-mates are told apart later, in `qx_DamageHandler`. Without a `targetScript` the
    // player's side is unknown, and nothing is spared.
    if (qx_Gameplay::IsMultiplayer || !SceneController::instance || !SceneController::instance->targetScript)
        return false;
    const Vireon::Combatant* thrower = combatantOf(OriginalSource());
    return thrower && thrower->myTeamID == SceneController::instance->targetScript->myTeamID;
}

}  // namespace qv
