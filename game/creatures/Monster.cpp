/*
 * Lets a monster fight, burn and die, and settles the kill with score, rewards and kill list. An
 * attack has two steps: the body state calls attack, which starts a clip, and the clip's event
 * later calls onHit, which tests reach and facing afresh before it deals damage. `damage` is
 * scaled in place, by difficulty and kills at the start and by each rage shout after that. Death
 * reads its cause from the damage handler, and dispose reports to the SceneController.
 */
#include "game/creatures/Monster.h"

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/render/Light.h"
#include "engine/render/LightCurve.h"
#include "engine/render/MeshEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/KillRewards.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponPo.h"
#include "game/creatures/EffectRules.h"
#include "game/creatures/MonsterDamageHandler.h"
#include "game/creatures/Quarry.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/util/MapUtil.h"
#include "game/player/WeaponTags.h"
#include "kit/events/qx_Layer.h"
#include "kit/minimap/MapItem.h"

namespace qv {

QV_COMPONENT(Monster, Character) {
    fields.add("atkActionList", &Monster::atkActionList).add("isRageShout", &Monster::isRageShout);
}

namespace {

/// On Easy, Normal and Hard.
constexpr std::array kDamageFactors{0.5f, 1.f, 2.f};
/// Once the player has more kills than this, each of them adds to the damage of new monsters.
constexpr int kKillsBeforeGrowth = 50;
constexpr float kGrowthPerKill = 0.005f;
constexpr double kRageFactor = 1.1;

constexpr int kBlowSector = 160;
constexpr float kFadeSeconds = 0.1f;
constexpr float kTurnSeconds = 0.3f;
constexpr float kIdleSoundInterval = 3;

constexpr float kSmoulderSeconds = 3;
constexpr float kGlowFadeSeconds = 1;
/// Flames are kept at their own size on a monster that is scaled beyond these.
constexpr Vec2 kOrdinaryScale{0.5f, 1.5f};

bool showsFlames() {
    const QualityLevel quality = PlayerDataMgr::settings().graphicsQuality;
    return Main::isPC() ? quality > QualityLevel::VeryLow : quality == QualityLevel::High;
}

// The effect hangs under the monster and takes on its scale, which is divided out here: at scale 2
// a start size of 1 becomes 0.5. Each range shrinks to one value, the size from its least and the
// speed from its greatest.
void undoScale(SceneObject& effect, float scale) {
    for (ParticleSystem* flames : effect.getAllInChildren<ParticleSystem>()) {
        flames->startSize.min = flames->startSize.max = flames->startSize.min / scale;
        flames->startSpeed.min = flames->startSpeed.max = flames->startSpeed.max / scale;
    }
}

}  // namespace

void Monster::onWake() {
    Character::onWake();
    startAI({AIStateType::AI_NOTHING, AIStateType::AI_MONSTER_IDLE, AIStateType::AI_MONSTER_CHASE,
             AIStateType::AI_MONSTER_ATTACK},
            AIStateType::AI_MONSTER_IDLE);
    monsterDamageHandler = object().get<MonsterDamageHandler>();
}

void Monster::onStart() {
    Character::onStart();
    mapItem = MapItem::addTo(object(), MapItem::kEnemy);
    // The difficulty is the index, so its values must run from 0 in the order of the array; one
    // beyond the last makes `at` throw.
    damage *= kDamageFactors.at(static_cast<int>(PlayerDataMgr::settings().difficulty));
    const int kills = BattleMgr::getInstance().kills;
    // The whole count is used, not just the kills past the threshold: at 50 kills a damage of 0.1
    // stays as it is, at 51 it becomes 0.1 + 0.1 * 51 * 0.005 = 0.1255.
    if (kills > kKillsBeforeGrowth) damage += damage * static_cast<float>(kills) * kGrowthPerKill;
}

void Monster::attack(const std::string& action, const SceneObject& target) {
    perform(action, target);
    playAtkSound();
}

void Monster::rageShout(const std::string& shoutAction, const SceneObject& target) {
    perform(shoutAction, target);
    playShoutSound();
    // Shouts compound: two of them make the damage 1.21 times what it was. Health is raised by a
    // tenth of what is left, not of the full amount.
    damage *= kRageFactor;
    if (monsterDamageHandler)
        monsterDamageHandler->setCurrentHealth(monsterDamageHandler->CurrentHealth() * kRageFactor);
}

void Monster::perform(const std::string& action, const SceneObject& target) {
    // CharacterAttack::update asks the animator for this name to learn whether the action is still
    // playing, so it must name the clip that is started here.
    atkAction = action;
    playAnimation(action, kFadeSeconds);
    // An earlier turn may still be running; two at once would both set the rotation.
    turn_.stop();
    turn_ =
        Tween(this).rotate(object(), lookRotation(flattened(target.position() - object().position())), kTurnSeconds);
}

void Monster::onHit() {
    auto* victim = SceneController::heroComponent<qx_DamageHandler>();
    // Reach is wider here than when the attack was chosen: with atkRange 3 and damegePlusRange 1
    // an attack starts within 3 and still lands at 4. A player who has got behind the monster or a
    // wall by now is missed.
    if (!victim || !matchAttackRange(victim->object(), atkRange + damegePlusRange, kBlowSector)) return;
    victim->Damage({damage, &object(), DamageType::Bullet});
}

bool Monster::canReach(const SceneObject& target, float range) const {
    const Vec3 position = object().position();
    // Height counts in this distance, unlike in isFacing, and a target exactly at `range` is
    // within reach. Walls are looked for only when the distance fits.
    return glm::distance(position, target.position()) <= range && !quarry::isWalledOff(position, target.position());
}

bool Monster::matchAttackRange(const SceneObject& target, float attackRange, int angelRange) const {
    return &target != &object() && isFacing(target, angelRange) && canReach(target, attackRange);
}

bool Monster::isFacing(const SceneObject& target, int angelRange) const {
    const Vec3 from = object().position();
    const Vec3 to = target.position();
    // Compares the monster's yaw with the bearing of the target in the plane of x and z, so a
    // target above or below can still be faced.
    return MapUtil::isInAngel(angelRange, object().eulerAngles().y, MapUtil::getAngle(from.x, from.z, to.x, to.z));
}

void Monster::playIdleSound() {
    // The AI states ask far more often than this; the clock moves only when the sound is let
    // through.
    if (Time::now() - playSoundTime_ <= kIdleSoundInterval) return;
    playSoundTime_ = Time::now();
    playSound(idleSound);
}

void Monster::onStep(int type) {
    if (!effectRules::isWeakPhone()) Character::onStep(type);
}

void Monster::addFireEffect() {
    // putFireOut leaves burning_ set, so a monster that has burnt does not catch fire again.
    if (burning_ || meshRenderers.empty() || !showsFlames()) return;
    burning_ = true;
    const float scale = object().localScale().x;
    for (const auto& renderer : meshRenderers) {
        // Without a LodGroup the list holds renderers from the whole model, and hidden ones get no
        // flames.
        if (!renderer || !renderer->object().active()) continue;
        SceneObject& effect = instantiate("Prefab/Effect/PC Effects/EffectFire", &object());
        effect.require<MeshEmitter>().bind(renderer->object());
        if (scale < kOrdinaryScale.x || scale > kOrdinaryScale.y) undoScale(effect, scale);
        fireEffectList_.emplace_back(effect);
    }
}

void Monster::putFireOut() {
    for (const auto& effect : fireEffectList_) {
        if (!effect) continue;
        ParticleSystem::stopAll(*effect);
        Light* glow = effect->getInChildren<Light>();
        if (!glow) continue;
        // The curve is switched off first, so that only the fade sets the intensity.
        if (auto* flicker = glow->object().get<LightCurve>()) flicker->setEnabled(false);
        Tween(glow).value(1, 0, kGlowFadeSeconds, [glow](float intensity) { glow->intensity = intensity; });
    }
}

void Monster::die() {
    // Further calls must not score the same kill again; Character::die sets the flag.
    if (isDie) return;
    // Has to come before Character::die, which enters the DIE state and plays currDieAction at
    // once.
    noteKindOfKill();
    Character::die();
    // The body lies a while before it goes; the minimap should not lead the player to it.
    if (mapItem) mapItem->shown = false;
    BattleMgr::getInstance().addTeamScore(0, 1);
    killRewards::countKill("+1", monsterDamageHandler->isHeadshot);
    sendKillInfo();
    // The flames stop at 3 seconds and the glow fades for 1 more, which ends at 4, when the body
    // is disposed of.
    if (burning_) after(kSmoulderSeconds, this, [this] { putFireOut(); });
}

void Monster::noteKindOfKill() {
    // A source that carries its own icon is judged by that alone. Only without one does the weapon
    // in the player's hand decide, and a melee weapon or shotgun then changes the death clip.
    if (const auto* tip = monsterDamageHandler->Source().get<WeaponIconTip>()) {
        if (killRewards::isExplosive(tip->weaponIcon)) ++BattleMgr::getInstance().explosiveKill;
    } else if (const WeaponPo* weapon = quarry::heldWeapon()) {
        const bool knocksOver = weapon->type == WeaponEquipType::Melee || weapon->subType == WeaponSubType::Shotgun;
        if (knocksOver) currDieAction = AnimationType::Death_Shooting;
    }
}

void Monster::sendKillInfo() {
    const auto* killer = monsterDamageHandler->OriginalSource().get<Vireon::TargetScript>();
    // Without a TargetScript on the original source there is no entry in the list, but die has
    // counted the kill already.
    if (!killer) return;
    const bool byPlayer = killer->object().layer() == qx_Layer::LocalPlayer;
    const KillInfoVo entry{
        .srcPlayer = killer->roleNameReal,
        .deadPlayer = LocalizationText::GetText(monsterPo.name),
        .weapon = byPlayer ? killRewards::playersWeapon(monsterDamageHandler->Source()) : killer->weaponName,
        .headshot = monsterDamageHandler->isHeadshot,
        .myteamKill = true,
    };
    MessagerMgr::getInstance().sendMessage(this, MsgType::ADD_KILL_INFO_LIST, entry);
}

void Monster::dispose() {
    Character::dispose();
    // Comes after Character::dispose, which has reset both machines and destroyed the object, so
    // nothing here may use them. Without a SceneController there is nobody to tell.
    if (SceneController::instance) SceneController::instance->refMonster();
}

}  // namespace qv
