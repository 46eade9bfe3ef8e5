/*
 * Decides what creatures do next: monsters patrol, chase and attack the player, companions keep
 * near their master, and insects wander. An update reads positions and either moves the character
 * or changes aiFms to another state. Monsters go from idle through chase to attack here, but the
 * way out of attack is taken by the body, in CharacterAttack and CharacterHit. The states hold no
 * data of their own; what must last between updates, such as targetPoint, lives on the character.
 */
#include "game/creatures/AIStates.h"

#include <optional>

#include "game/creatures/MonsterDamageHandler.h"
#include "game/creatures/Quarry.h"
#include "game/foundation/util/MapUtil.h"
#include "game/foundation/util/PhysicsUtil.h"
#include "kit/events/qx_Layer.h"

namespace qv {
namespace {

constexpr int kSightSector = 160;
/// How far beyond the distance at which it began a monster keeps up a chase.
constexpr float kChasePersistence = 10;

/// A companion sets off at the first distance, stops at the second and is put beside its master beyond the third.
constexpr float FOLLOW_DIST = 2.5f;
// The gap below FOLLOW_DIST keeps a companion from switching to and fro: at 2.3 a waiting one
// stays put, and a running one carries on to its last goal.
constexpr float FOLLOW_UP_DIST = 2;
constexpr float kLeftBehindDist = 15;
/// The height from which a companion looks for the ground.
constexpr float MAP_RAY_Y = 150;

Monster& asMonster(Character& character) {
    return dynamic_cast<Monster&>(character);
}

// Callers test `master` first. Only x and z count, so a master on the floor above is near.
float rangeToMaster(const Character& companion) {
    const Vec3 master = companion.master->position();
    const Vec3 self = companion.object().position();
    return static_cast<float>(MapUtil::getRange(self.x, self.z, master.x, master.z));
}

/// The probe answers a miss with the origin, so ground there counts as none.
std::optional<Vec3> groundAt(Vec3 place) {
    // The ray starts at height 150 whatever `place.y` is and runs 300 down, so it covers heights
    // from 150 to -150.
    const Vec3 ground = PhysicsUtil::getPointByRayToGround(
        {place.x, MAP_RAY_Y, place.z}, -kUp, static_cast<int>(2 * MAP_RAY_Y), LayerMask::of(qx_Layer::Ground));
    if (ground == kZero) return std::nullopt;
    return ground;
}

}  // namespace

void AIMonsterIdle::enter() {
    // Without this test the change to IDLE below would lift a dead body out of DIE.
    if (character.fms->currentState() == CharacterStateType::DIE) return;
    character.fms->changeStatus(CharacterStateType::IDLE);
    // startAI makes the first entry before Monster::onWake has fetched the handler, so it can be
    // null here.
    const auto& health = asMonster(character).monsterDamageHandler;
    if (health && health->CurrentHealth() <= 0) character.die();
}

void AIMonsterIdle::update() {
    const SceneObject* player = quarry::object();
    // During a flinch CharacterHit decides what comes next. Once the player is dead no new patrol
    // leg is started.
    if (!player || quarry::isDead() || character.fms->currentState() == CharacterStateType::HIT) return;

    const Vec3 position = character.object().position();
    character.targetPoint = quarry::approachPoint(position);
    const bool near = glm::distance(position, character.targetPoint) < character.chaseDist;
    // A player who is near but not in front still leaves the monster patrolling. One who is near
    // and in front but has no path to him brings neither patrol nor chase until a later update.
    if (!near || !asMonster(character).isFacing(*player, kSightSector)) {
        doPatrol();
    } else if (character.hasPathTo(character.targetPoint)) {
        character.aiFms->changeStatus(AIStateType::AI_MONSTER_CHASE);
    }
}

void AIMonsterIdle::doPatrol() {
    if (!character.isFindRoadOver()) return;
    character.doPatrol();
    asMonster(character).playIdleSound();
}

void AIMonsterChase::update() {
    const SceneObject* player = quarry::object();
    if (!player) return;
    Monster& monster = asMonster(character);
    const Vec3 position = monster.object().position();

    if (monster.canReach(*player, monster.atkRange)) {
        // The stop comes first because it puts the body in IDLE; after the change it would knock
        // the body out of the ATTACK that AIMonsterAttack::enter has just set.
        monster.runStop();
        if (!quarry::isDead()) monster.aiFms->changeStatus(AIStateType::AI_MONSTER_ATTACK);
    } else if (glm::distance(position, player->position()) > monster.chaseDist + kChasePersistence) {
        // With the default chaseDist of 25, idle takes up a chase below 25 and this drops it
        // beyond 35, so a player hovering around 25 does not toggle it.
        monster.aiFms->changeStatus(AIStateType::AI_MONSTER_IDLE);
    } else {
        const bool underWay = monster.runToPoint(quarry::approachPoint(position), monster.runSpeed);
        monster.playIdleSound();
        // False means that the agent found no path. A flinch answers true, so a hit does not end
        // the chase here.
        if (!underWay) monster.aiFms->changeStatus(AIStateType::AI_MONSTER_IDLE);
    }
}

void AIMonsterAttack::enter() {
    character.fms->changeStatus(CharacterStateType::ATTACK);
}

void AIRoleIdle::enter() {
    character.runStop();
}

void AIRoleIdle::update() {
    if (character.master && rangeToMaster(character) > FOLLOW_DIST) {
        character.aiFms->changeStatus(AIStateType::AI_ROLE_FOLLOW);
    }
}

void AIRoleFollow::update() {
    // A missing master counts as range 0, which is within FOLLOW_UP_DIST and ends the run.
    const float range = character.master ? rangeToMaster(character) : 0;
    if (range <= FOLLOW_UP_DIST) {
        character.aiFms->changeStatus(AIStateType::AI_ROLE_IDLE);
    } else if (range > kLeftBehindDist) {
        character.runStop();
        const Vec3 beside =
            MapUtil::getNearVector(character.object().position(), character.master->position(), FOLLOW_UP_DIST);
        // Without ground there it stays where it is, and as the state is unchanged it tries again
        // at the next update.
        if (const auto ground = groundAt(beside)) character.SetPosition(*ground);
    } else if (range > FOLLOW_DIST) {
        if (const auto ground = groundAt(character.master->position())) {
            // The goal is renewed at each update beyond FOLLOW_DIST, so the run bends after a
            // master who keeps walking.
            character.runToPoint(*ground, character.runSpeed);
        }
    }
}

void AIInsectIdle::enter() {
    character.fms->changeStatus(CharacterStateType::IDLE);
}

void AIInsectIdle::update() {
    if (character.isFindRoadOver()) character.doFreeMove();
}

}  // namespace qv
