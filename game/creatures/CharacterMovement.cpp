#include "engine/core/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Physics.h"
#include "game/creatures/Character.h"
#include "game/creatures/MovableComp.h"
#include "game/foundation/util/PhysicsUtil.h"
#include "kit/events/qx_Layer.h"

namespace qv {
namespace {

constexpr LayerMask kGround = LayerMask::of(qx_Layer::Ground);
constexpr float kSlowestRun = 3;
constexpr float kArrivalDistance = 0.2f;

/// The seconds in which a scripted mover turns to its goal.
constexpr float kHopTurn = 1;
constexpr float kDartTurn = 0.8f;
constexpr float kWalkTurn = 0.3f;

constexpr Vec2 kPatrolReach{3, 10};
constexpr float kPatrolProbeHeight = 50;

constexpr float kInsectProbeHeight = 10;
constexpr float kHighestCrawlStep = 0.4f;
constexpr float kInsectClearance = 0.1f;
constexpr float kBlockedRetrySeconds = 1;

/// How an insect of one kind draws a leg. The pairs are the least and the most.
struct Wandering {
    Vec2 reach;
    LayerMask ground;
    Vec2 height;
    Vec2 speedFactor;
};

const std::map<MoveType, Wandering> kWanderings{
    {MoveType::None, {{1, 9}, {}, {0, 0}, {1, 1}}},
    {MoveType::Crawl, {{1, 9}, kGround | LayerMask::of(qx_Layer::Building), {0, 0}, {0.5f, 1.5f}}},
    {MoveType::Fly, {{1, 9}, kGround, {0.2f, 3.5f}, {0.5f, 1.5f}}},
    {MoveType::Jump, {{1, 9}, kGround, {0, 0}, {1, 1}}},
    {MoveType::Dragonfly, {{1.5f, 3.5f}, kGround, {0.2f, 3}, {1, 1}}},
};

float draw(Vec2 range) {
    return rng().between(range.x, range.y);
}

/// Whether the first floor below is a building's, as a roof terrace is. Legs drawn on the ground alone would all lead
/// through that floor, and one that stands there would never set off again.
bool standsOnBuilding(Vec3 position) {
    const auto below = physics::castRay({position + kUp * kInsectClearance, -kUp}, kInsectProbeHeight,
                                        kGround | LayerMask::of(qx_Layer::Building));
    return below && below->object().layer() == qx_Layer::Building;
}

/// A place that lies within `reach` along x and along z, each to either side, and `height` above.
Vec3 drawPlace(Vec3 around, Vec2 reach, float height) {
    const auto offset = [reach] { return rng().chance(0.5f) ? draw(reach) : -draw(reach); };
    return around + Vec3{offset(), height, offset()};
}

}  // namespace

bool Character::runToPoint(Vec3 targetPos, float speed) {
    if (fms->currentState() == CharacterStateType::HIT) return true;
    targetPoint = targetPos;
    if (navMeshAgent) {
        setFollowingPath(true);
        navMeshAgent->speed = speed;
        navMeshAgent->resetPath();
        if (!navMeshAgent->setDestination(targetPoint)) return false;
        // Already as near as it can get, as below a player on a roof: setting off would only start and end a run at
        // every decision, and the body would twitch between running and standing.
        if (navMeshAgent->remainingDistance() <= kArrivalDistance) {
            runStop();
            return true;
        }
    } else if (movableComp && moveByScript(speed)) {
        return true;
    }

    moveSubType = speed < kSlowestRun ? CharacterMoveSubType::WALK : CharacterMoveSubType::RUN;
    showGait(moveSubType);
    fms->changeStatus(CharacterStateType::MOVE);
    return true;
}

/// True when the mover animates the move itself.
bool Character::moveByScript(float speed) {
    if (moveType == MoveType::Jump) {
        movableComp->jump(
            targetPoint, speed, [this] { playIdle(); }, kHopTurn, animator.get());
    } else if (moveType == MoveType::Dragonfly) {
        movableComp->moveToByTime(targetPoint, speed, {}, kDartTurn, animator.get());
    } else {
        movableComp->moveTo(targetPoint, speed, {}, true, kWalkTurn);
        return false;
    }
    return true;
}

void Character::runStop() {
    moveDirect = targetPoint = kZero;
    halt();
    fms->changeStatus(CharacterStateType::IDLE);
}

void Character::halt() {
    setFollowingPath(false);
    if (movableComp && movableComp->isMove()) movableComp->stop();
}

void Character::setFollowingPath(bool following) {
    if (navMeshAgent) navMeshAgent->setEnabled(following);
    if (obstacle_) obstacle_->setEnabled(!following && !isDie);
}

bool Character::isFindRoadOver() const {
    if (navMeshAgent && navMeshAgent->running()) return navMeshAgent->remainingDistance() <= kArrivalDistance;
    return !movableComp || !movableComp->isMove();
}

bool Character::hasPathTo(Vec3 point) const {
    return navMeshAgent && navigation::findPath(object().position(), point);
}

void Character::doPatrol() {
    const Vec3 above = drawPlace(object().position(), kPatrolReach, kPatrolProbeHeight);
    const auto ground = physics::castRay({above, -kUp}, 2 * kPatrolProbeHeight, kGround);
    if (ground) runToPoint(ground->point, walkSpeed);
}

void Character::doFreeMove() {
    const Wandering& wandering = kWanderings.at(moveType);
    const Vec3 position = object().position();
    Vec3 target = drawPlace(position, wandering.reach, kInsectProbeHeight);
    float speed = 1;
    if (moveType != MoveType::None) {
        LayerMask floors = wandering.ground;
        if (standsOnBuilding(position)) floors = floors | LayerMask::of(qx_Layer::Building);
        const auto ground = physics::castRay({target, -kUp}, 2 * kInsectProbeHeight, floors);
        if (!ground) return;
        target = ground->point + kUp * draw(wandering.height);
        speed = walkSpeed * draw(wandering.speedFactor);
    }
    if (moveType == MoveType::Crawl && std::abs(target.y - position.y) > kHighestCrawlStep) return;

    if (!PhysicsUtil::checkColliderByRayToPoint(position, target, kInsectClearance)) {
        blockedRetry_.cancel();
        runToPoint(target, speed);
    } else if (!blockedRetry_.active()) {
        blockedRetry_.schedule(kBlockedRetrySeconds, this, [this] { doFreeMove(); });
    }
}

}  // namespace qv
