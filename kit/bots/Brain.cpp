/*
 * Runs a bot as a small state machine. Every update aims and shoots with what `senses_` last
 * found, but only every 0.12 to 0.2 seconds does `think` scan again and pick a mood. `change`
 * clears what the former mood left behind, and then `hunt`, `fight` or `hide` steers the agent
 * through `goTo`. Fighting and hiding share `nextMove_` as the end of the present step, so setting
 * it to zero makes the next thought decide anew.
 */
#include "kit/bots/Brain.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "kit/bots/Body.h"
#include "kit/bots/GunScript.h"
#include "kit/bots/Tactics.h"

namespace qv::Vireon {

QV_COMPONENT(Brain, Component) {
    fields.add("runSpeed", &Brain::runSpeed)
        .add("fightSpeed", &Brain::fightSpeed)
        .add("sightRange", &Brain::sightRange)
        .add("wantedRange", &Brain::wantedRange)
        .add("reactionTime", &Brain::reactionTime)
        .add("aimError", &Brain::aimError)
        .add("aimSettleTime", &Brain::aimSettleTime);
}

namespace {

constexpr Vec2 kThoughtInterval{0.12f, 0.2f};
constexpr float kCorpseLifetime = 6;
constexpr float kArrivalDistance = 0.7f;
/// Less than this distance in this time is being stuck.
constexpr float kHeadway = 1;
constexpr float kStuckTime = 2;
constexpr float kWayOutDistance = 4;
/// For this long a bot keeps its gun on the place of a fresh clue.
constexpr float kWarySeconds = 1.5f;

constexpr Vec2 kSidestepTime{0.8f, 1.7f};
/// How often, in place of a sidestep, it kneels for a steadier aim, and no nearer than this.
constexpr float kKneelChance = 0.22f;
constexpr float kKneelRange = 10;
constexpr float kKneelingError = 0.75f;
constexpr float kErrorPerOwnSpeed = 0.2f;
constexpr float kWidestFiringAngle = 12;

constexpr Tenths kLowHealth = 4;
constexpr Vec2 kHidingTime{2.8f, 4};
constexpr float kPauseBetweenHides = 9;

double soon(Vec2 seconds) {
    return Time::now() + rng().between(seconds.x, seconds.y);
}

}  // namespace

void Brain::onWake() {
    self_ = object().require<Combatant>();
    body_ = object().require<Body>();
    agent_ = object().require<NavAgent>();
    gunScript = object().require<GunScript>();
}

void Brain::onUpdate() {
    if (Time::delta() <= 0 || !self_) return;
    if (Time::now() >= nextThought_) {
        nextThought_ = soon(kThoughtInterval);
        think();
    }
    // In cover the bot faces its clue for as long as it has one; elsewhere only while the clue is
    // fresh, and after that it looks where it walks.
    const bool wary = senses_.clue() && (senses_.clueAge() < kWarySeconds || mood_ == Mood::Hide);
    if (target()) {
        body_->watch(senses_.aimPoint());
        shoot();
    } else {
        body_->watch(wary ? senses_.clue() : std::nullopt);
    }
}

void Brain::think() {
    const Combatant* previous = target();
    senses_.scan(*self_, sightRange);
    if (target() != previous) reaction_ = rng().between(reactionTime.x, reactionTime.y);

    if (mood_ == Mood::Hide && Time::now() < nextMove_) {
        hide();
    } else if (!target()) {
        change(Mood::Hunt);
        hunt();
    } else if (!tryToHide()) {
        change(Mood::Fight);
        fight();
    }
}

void Brain::change(Mood mood) {
    // Keeping the same mood must leave path, stance and timer alone, since `think` comes through
    // here again and again while hunting or fighting.
    if (std::exchange(mood_, mood) == mood) return;
    agent_->resetPath();
    body_->setCrouching(false);
    followedClue_.reset();
    nextMove_ = 0;
}

void Brain::hunt() {
    const Vec3 here = object().position();
    if (!senses_.clue()) gunScript->topUp();

    // The clue led here and still no enemy is in sight, so it is dropped, and the same call goes
    // on to look for a waypoint.
    if (followedClue_ == senses_.clue() && followedClue_ && hasArrived()) senses_.dropClue();
    if (senses_.clue() && followedClue_ != senses_.clue()) {
        followedClue_ = senses_.clue();
        // A clue lies at chest height, so the height of the bot's own chest is taken off to get a
        // place near the ground for the agent.
        goTo(*followedClue_ - (self_->chest() - here), runSpeed);
    } else if (hasArrived()) {
        if (const auto waypoint = tactics::findWaypoint(*self_)) goTo(*waypoint, runSpeed);
    } else if (isStuck()) {
        senses_.dropClue();
        goTo(here + normalized(flattened(rng().direction())) * kWayOutDistance, runSpeed);
    }
}

void Brain::fight() {
    if (Time::now() < nextMove_) return;
    nextMove_ = soon(kSidestepTime);
    const Vec3 here = object().position();
    const Vec3 enemy = senses_.aimPoint();
    const Vec3 kneelingEye = here + kUp * (body_->crouchHeight * 0.8f);
    const bool kneel = !body_->crouching() && glm::distance(here, enemy) > kKneelRange && rng().chance(kKneelChance) &&
                       isInPlainSight(kneelingEye, enemy);
    body_->setCrouching(kneel);
    const auto place = kneel ? std::nullopt : tactics::findSidestep(here, enemy, wantedRange);
    if (place) {
        goTo(*place, fightSpeed);
    } else {
        agent_->resetPath();
    }
}

bool Brain::tryToHide() {
    // Reading the flag clears it even if the pause between hides then refuses, so an old wound
    // does not send the bot into cover later.
    const bool wantsTo = std::exchange(badlyHurt_, false) || gunScript->reloading();
    if (!wantsTo || Time::now() < nextHide_) return false;
    // Set before the search, so a search that finds no cover also has to wait nine seconds for the
    // next.
    nextHide_ = Time::now() + kPauseBetweenHides;
    const auto cover = tactics::findCover(object().position(), target()->head());
    if (!cover) return false;
    // `change` resets the path and zeroes `nextMove_`, so the destination and the hiding time must
    // be set after it.
    change(Mood::Hide);
    goTo(*cover, runSpeed);
    nextMove_ = soon(kHidingTime);
    return true;
}

void Brain::hide() {
    if (!hasArrived()) return;
    // Crouching here means that the bot had settled in its cover at an earlier thought. If an
    // enemy is now in sight and the gun is not reloading, ending the wait lets the next thought
    // choose again.
    const bool flushedOut = body_->crouching() && target() && !gunScript->reloading();
    if (flushedOut) nextMove_ = 0;
    body_->setCrouching(true);
    if (!target()) gunScript->topUp();
}

void Brain::shoot() {
    const float aiming = senses_.secondsInSight() - reaction_;
    if (aiming < 0 || !target()->isEnemyOf(*self_) || body_->angleTo(senses_.aimPoint()) > kWidestFiringAngle) return;
    // With the default values, a reaction of 0.6 and 1.85 seconds in sight, the aim is half
    // settled: midway between 6 and 1.4 is 3.7 degrees, and walking at 2 adds 0.4.
    float error = blend(aimError.x, aimError.y, aiming / aimSettleTime);
    error += kErrorPerOwnSpeed * glm::length(agent_->velocity());
    if (body_->crouching()) error *= kKneelingError;
    gunScript->pullTrigger(senses_.aimPoint(), target()->velocity(), error);
}

void Brain::goTo(Vec3 place, float speed) {
    agent_->speed = speed;
    if (!agent_->setDestination(place)) agent_->resetPath();
    headwayPlace_ = object().position();
    headwayTime_ = Time::now();
}

bool Brain::hasArrived() const {
    return agent_->remainingDistance() < kArrivalDistance;
}

bool Brain::isStuck() {
    // Getting more than a metre from the marked place moves the mark and restarts the clock; over
    // two seconds without that count as stuck.
    if (glm::distance(object().position(), headwayPlace_) > kHeadway) {
        headwayPlace_ = object().position();
        headwayTime_ = Time::now();
    }
    return Time::now() - headwayTime_ > kStuckTime;
}

void Brain::noticeHit(const SceneObject* attacker, Tenths healthLeft) {
    const Combatant* enemy = attacker ? attacker->get<Combatant>() : nullptr;
    if (enemy) senses_.notePain(enemy->chest());
    badlyHurt_ = healthLeft <= kLowHealth;
    const bool standsStill = mood_ == Mood::Fight && hasArrived();
    // A hit on a bot that stands still in a fight ends its pause, so the next thought picks a new
    // move.
    if (standsStill) nextMove_ = 0;
}

void Brain::KillAI(const qx_DamageInfo* hit) {
    // The brain itself is among the parts disabled below, so a second call ends here and
    // `onKilled` is not repeated.
    if (!enabled()) return;
    for (Component* part :
         std::initializer_list<Component*>{this, agent_.get(), gunScript.get(), body_.get(), self_.get()}) {
        if (part) part->setEnabled(false);
    }
    object().destroy(kCorpseLifetime);
    onKilled(hit);
}

}  // namespace qv::Vireon
