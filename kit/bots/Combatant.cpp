/*
 * Keeps the list of running combatants and works out where their heads and chests are and how fast
 * they move. Enabling adds to the list and disabling removes from it, so a loop over `all` must do
 * neither. Velocity is measured from the change in position, whatever it is that moves the object.
 */
#include "kit/bots/Combatant.h"

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "kit/damage/Damageable.h"

namespace qv::Vireon {

QV_COMPONENT(Combatant, Component) {
    fields.add("myTeamID", &Combatant::myTeamID);
}

namespace {

constexpr float kUsualHeight = 1.8f;
constexpr float kHeadShare = 0.9f;
constexpr float kChestShare = 0.68f;
/// Whoever seems faster than this was placed anew.
constexpr float kTopSpeed = 15;
constexpr float kVelocityEasing = 8;

std::vector<Combatant*>& combatants() {
    // Never freed, so a combatant that is disabled during program exit can still take itself off
    // the list.
    static auto& running = *new std::vector<Combatant*>;
    return running;
}

}  // namespace

const std::vector<Combatant*>& Combatant::all() {
    return combatants();
}

bool Combatant::isEnemyOf(const Combatant& other) const {
    const bool dead = !running() || (damageable_ && damageable_->CurrentHealth() <= 0);
    return !dead && myTeamID != other.myTeamID;
}

float Combatant::height() const {
    return capsule_ ? capsule_->height : kUsualHeight;
}

Vec3 Combatant::head() const {
    return object().position() + kUp * (height() * kHeadShare);
}

Vec3 Combatant::chest() const {
    return object().position() + kUp * (height() * kChestShare);
}

void Combatant::makeNoise() {
    lastNoiseTime_ = Time::now();
}

void Combatant::onEnable() {
    capsule_ = object().get<CapsuleCollider>();
    damageable_ = object().get<Damageable>();
    // Without this, the first update after a time disabled would take the whole way moved
    // meanwhile for one frame's movement.
    lastPosition_ = object().position();
    combatants().push_back(this);
}

void Combatant::onDisable() {
    std::erase(combatants(), this);
}

void Combatant::onUpdate() {
    if (Time::delta() <= 0) return;
    const Vec3 position = object().position();
    const Vec3 measured = (position - std::exchange(lastPosition_, position)) / Time::delta();
    // A move of 0.4 in 0.02 seconds reads as 20 and is ignored: the old velocity stays, but
    // `lastPosition_` has moved on, so the next update measures from the new place.
    if (glm::length(measured) < kTopSpeed) {
        velocity_ = blend(velocity_, measured, approach(kVelocityEasing, Time::delta()));
    }
}

}  // namespace qv::Vireon
