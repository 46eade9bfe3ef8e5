/*
 * Finds places for a bot to go by drawing candidates at random and throwing out those that fail a
 * test. Cheap distance checks come first, and sight lines and path searches follow for what is
 * left. Nothing is stored between calls, so the same question can get a different answer next
 * time. Each search may come back empty, and a caller must be ready for that.
 */
#include "kit/bots/Tactics.h"

#include "engine/core/Random.h"
#include "engine/navigation/Navigation.h"
#include "kit/bots/Senses.h"

namespace qv::Vireon::tactics {
namespace {

constexpr int kCoverDraws = 14;
constexpr float kCoverReach = 9;
constexpr float kCrouchedHeadHeight = 1.15f;
constexpr float kClosestToThreat = 4;

constexpr float kStandingChestHeight = 1.3f;
constexpr float kShortestSidestep = 1.5f;
constexpr float kLongestSidestep = 4;
/// The share of the gap to the wanted range that one sidestep makes up, and the most that it may.
constexpr float kClosingShare = 0.4f;
constexpr float kLongestAdvance = 5;
constexpr float kLongestRetreat = 1.5f;

/// More draws keep closer to the direct way.
constexpr int kWaypointDraws = 5;
constexpr float kShortestLeg = 8;
/// Above 1, getting near the enemy counts for more than a short walk.
constexpr float kEagerness = 1.5f;
/// From this near a bot makes for the enemy's neighbourhood itself.
constexpr float kSearchRange = 22;
constexpr float kGuessError = 5;

Vec3 offsetWithin(float radius) {
    const Vec2 offset = rng().inCircle() * radius;
    return {offset.x, 0, offset.y};
}

const Combatant* drawEnemy(const Combatant& self) {
    std::vector<const Combatant*> enemies;
    for (const Combatant* other : Combatant::all()) {
        if (other->isEnemyOf(self)) enemies.push_back(other);
    }
    return enemies.empty() ? nullptr : rng().pick(enemies);
}

}  // namespace

// The limit tightens as it goes: once a path of 6 m is found, a place 7 m off in a straight line
// is dropped without a path search, since no path is shorter than the straight line.
std::optional<Vec3> findCover(Vec3 from, Vec3 threat) {
    std::optional<Vec3> best;
    float shortest = kCoverReach;
    for (int draw = 0; draw < kCoverDraws; ++draw) {
        const auto place = navigation::nearestPoint(from + offsetWithin(kCoverReach), 2);
        if (!place || glm::distance(*place, from) > shortest || glm::distance(*place, threat) < kClosestToThreat)
            continue;
        if (isInPlainSight(threat, *place + kUp * kCrouchedHeadHeight)) continue;
        const auto path = navigation::findPath(from, *place);
        if (!path || !path->complete || path->length() > shortest) continue;
        shortest = path->length();
        best = place;
    }
    return best;
}

// At 20 m with a wanted range of 10, the gap of 10 gives an advance of 4 m. A gap of 20 would give
// 8 and is held to 5, and a gap of -5 would give -2 and is held to -1.5.
std::optional<Vec3> findSidestep(Vec3 from, Vec3 enemy, float wantedRange) {
    const Vec3 ahead = normalized(flattened(enemy - from));
    const float gap = glm::distance(from, enemy) - wantedRange;
    const Vec3 advance = ahead * std::clamp(gap * kClosingShare, -kLongestRetreat, kLongestAdvance);
    const float stride = rng().between(kShortestSidestep, kLongestSidestep) * (rng().chance(0.5f) ? 1 : -1);
    // The side drawn first is tried, then the other, then straight ahead or back, so a wall on one
    // side does not end the search.
    for (const float sideways : {stride, -stride, 0.f}) {
        const auto place = navigation::walkStraight(from, from + advance + glm::cross(kUp, ahead) * sideways);
        // A move of less than 0.75 m is not worth making and counts as blocked.
        if (!place || glm::distance(*place, from) < kShortestSidestep / 2) continue;
        if (isInPlainSight(*place + kUp * kStandingChestHeight, enemy)) return place;
    }
    return std::nullopt;
}

std::optional<Vec3> findWaypoint(const Combatant& self) {
    const Vec3 from = self.object().position();
    const Combatant* enemy = drawEnemy(self);
    if (!enemy) return navigation::randomPoint(from);

    const Vec3 guess = enemy->object().position() + offsetWithin(kGuessError);
    const float range = glm::distance(from, guess);
    // From 8 to 22 m the guess itself will do. Nearer or farther, a drawn place has to serve.
    if (range > kShortestLeg && range < kSearchRange) return guess;

    std::optional<Vec3> best;
    float bestCost = kInfinity;
    for (int draw = 0; draw < kWaypointDraws; ++draw) {
        const auto place = navigation::randomPoint(from);
        if (!place || glm::distance(from, *place) < kShortestLeg) continue;
        // A place 10 m away and 20 m from the guess costs 10 + 30 = 40; one 20 m away and 10 m
        // from it costs 20 + 15 = 35 and wins.
        const float cost = glm::distance(from, *place) + kEagerness * glm::distance(*place, guess);
        if (cost >= bestCost) continue;
        bestCost = cost;
        best = place;
    }
    return best;
}

}  // namespace qv::Vireon::tactics
