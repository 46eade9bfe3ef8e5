/*
 * Runs the body's side of a creature: idling, moving, flinching, dying and striking.
 * Character::onUpdate steps the present state before the AI gets its turn. Hit and attack report
 * back by changing aiFms, die silences it, and move returns to idle through runStop. The end of a
 * flinch or an attack is found by asking the animator which state it is in, so the clip names must
 * match the animator's.
 */
#include "game/creatures/BodyStates.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/creatures/Monster.h"
#include "game/creatures/Quarry.h"

namespace qv {
namespace {

constexpr float kFadeSeconds = 0.1f;
constexpr float kAttackCooldown = 0.5f;
constexpr float kShoutChance = 1.f / 7;

}  // namespace

void CharacterIdle::enter() {
    character.playIdle();
    // runStop asks for IDLE again, which changeStatus ignores because the code is IDLE already;
    // otherwise this would recurse. It also zeroes moveDirect, so the facing is stored after it.
    character.runStop();
    character.moveDirect = character.object().forward();
}

void CharacterMove::update() {
    if (Animator* animator = character.animator.get()) {
        if (animator->integer(AnimationType::PARAMETERS_MOVESUBTYPE) == CharacterMoveSubType::NONE) {
            character.showGait(character.moveSubType);
        }
        if (character.moveSubType == CharacterMoveSubType::RUN) animator->setSpeed(character.runAnimationSpeed);
    }
    if (character.isFindRoadOver()) character.runStop();
}

void CharacterMove::exit() {
    // The speed applies to the whole animator and would otherwise carry over from a run into the
    // next clips.
    if (character.animator) character.animator->setSpeed(1);
}

void CharacterHit::enter() {
    curAnimationHit_ = false;
    // Not runStop, which would change the body to IDLE and cut the flinch off at once.
    character.halt();
    character.playAnimation(AnimationType::Hit, kFadeSeconds);
}

void CharacterHit::update() {
    const bool flinching = character.animator->isInState(AnimationType::Hit);
    // The clip may not be reported in the first frames of the cross-fade, so the end is the change
    // from playing to not playing: false, true, true, false recovers on the fourth frame.
    if (std::exchange(curAnimationHit_, flinching) && !flinching) recover();
}

void CharacterHit::recover() {
    // Only an idle mind can be provoked. From chase or attack the monster goes back to idle and
    // has to notice the player again.
    bool provoked = false;
    if (character.aiFms->currentState() == AIStateType::AI_MONSTER_IDLE && quarry::object()) {
        const Vec3 position = character.object().position();
        character.targetPoint = quarry::approachPoint(position);
        provoked = glm::distance(position, character.targetPoint) < character.chaseDist &&
                   character.hasPathTo(character.targetPoint);
    }
    // The body leaves HIT before the mind changes: AIMonsterIdle::enter may kill the monster, and
    // a change to IDLE after that would undo DIE.
    character.fms->changeStatus(CharacterStateType::IDLE);
    character.aiFms->changeStatus(provoked ? AIStateType::AI_MONSTER_CHASE : AIStateType::AI_MONSTER_IDLE);
}

void CharacterDie::enter() {
    character.aiFms->changeStatus(AIStateType::AI_NOTHING);
    character.playAnimation(dynamic_cast<Monster&>(character).currDieAction, kFadeSeconds);
}

void CharacterAttack::update() {
    auto& monster = dynamic_cast<Monster&>(character);
    // The cooldown runs from the last choice, not from the end of the clip. It also bridges the
    // cross-fade, while the animator may not report the new clip yet.
    if (monster.animator->isInState(monster.atkAction) || Time::now() - atkTime_ <= kAttackCooldown) return;
    atkTime_ = Time::now();
    const SceneObject* player = quarry::object();
    if (!player) return;
    if (quarry::isDead()) {
        monster.aiFms->changeStatus(AIStateType::AI_MONSTER_IDLE);
        return;
    }

    monster.targetPoint = player->position();
    if (!monster.canReach(*player, monster.atkRange)) {
        // Chase has no enter of its own, so the body stays in ATTACK until the next AI update runs
        // or stops it.
        monster.aiFms->changeStatus(AIStateType::AI_MONSTER_CHASE);
    } else if (monster.isRageShout && rng().chance(kShoutChance)) {
        monster.rageShout(AnimationType::Shout, *player);
    } else if (!monster.atkActionList.empty()) {
        monster.attack(rng().pick(monster.atkActionList), *player);
    }
}

}  // namespace qv
