/*
 * Gives a bot one target in sight and one remembered place. `scan` first drops what is out of
 * date, then looks, and listens only when nobody is seen and the clue is missing or no longer
 * fresh. A target in sight renews the clue at each scan, so once it slips away the clue holds its
 * last known place. Ages are worked out from stored moments when asked for.
 */
#include "kit/bots/Senses.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "kit/events/qx_Layer.h"

namespace qv::Vireon {
namespace {

constexpr float kHalfFieldOfView = 70;
/// Someone this close is noticed even behind the back.
constexpr float kArmsLength = 2.5f;
/// Another enemy must be this much nearer to take the place of the one in sight.
constexpr float kLoyalty = 0.6f;
constexpr float kEarshot = 32;
constexpr float kClueLifetime = 10;
/// A clue is followed for this long before a mere sound replaces it.
constexpr float kClueCommitment = 3;

}  // namespace

bool isInPlainSight(Vec3 from, Vec3 to) {
    return !physics::castLine(from, to, qx_Layer::Scenery);
}

void Senses::scan(const Combatant& self, float sightRange) {
    if (target_ && !target_->isEnemyOf(self)) dropClue();
    if (clueAge() > kClueLifetime) dropClue();
    look(self, sightRange);
    if (target_) {
        noteClue(target_->chest());
    } else if (!clue_ || clueAge() > kClueCommitment) {
        listen(self);
    }
    // Moves on even when `listen` was skipped, so a noise made while a target or a fresh clue held
    // the attention is not heard afterwards.
    listenedAt_ = Time::now();
}

void Senses::look(const Combatant& self, float sightRange) {
    const Vec3 eye = self.head();
    Combatant* best = nullptr;
    float bestRank = kInfinity;
    for (Combatant* other : Combatant::all()) {
        if (!other->isEnemyOf(self)) continue;
        const Vec3 offset = other->chest() - eye;
        const float distance = glm::length(offset);
        const bool known = target_ == other;
        // A known target at 10 metres ranks as 6, so another must be nearer than 6 to replace it.
        const float rank = known ? distance * kLoyalty : distance;
        if (distance > sightRange || rank >= bestRank) continue;
        const bool ahead = angleBetween(self.object().forward(), flattened(offset)) < kHalfFieldOfView;
        if (!ahead && !known && distance > kArmsLength) continue;
        const bool chestShows = isInPlainSight(eye, other->chest());
        if (!chestShows && !isInPlainSight(eye, other->head())) continue;
        best = other;
        bestRank = rank;
        seesHeadOnly_ = !chestShows;
    }
    if (target_ != best) sightedAt_ = Time::now();
    target_ = best;
}

void Senses::listen(const Combatant& self) {
    float nearest = kEarshot;
    for (const Combatant* other : Combatant::all()) {
        const float distance = glm::distance(other->chest(), self.head());
        if (!other->isEnemyOf(self) || other->lastNoiseTime() < listenedAt_ || distance > nearest) continue;
        // Shrinking the limit leaves the clue at the nearest noise, whatever the order of the
        // list.
        nearest = distance;
        noteClue(other->chest());
    }
}

void Senses::notePain(Vec3 from) {
    if (!target_) noteClue(from);
}

void Senses::noteClue(Vec3 place) {
    clue_ = place;
    clueTime_ = Time::now();
}

Vec3 Senses::aimPoint() const {
    // Needs a target: `target_` is used unchecked, so callers test `target()` first.
    return seesHeadOnly_ ? target_->head() : target_->chest();
}

float Senses::secondsInSight() const {
    return target_ ? static_cast<float>(Time::now() - sightedAt_) : 0;
}

float Senses::clueAge() const {
    return static_cast<float>(Time::now() - clueTime_);
}

}  // namespace qv::Vireon
