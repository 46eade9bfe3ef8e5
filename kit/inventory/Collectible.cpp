/*
 * Runs a pick-up's life from shown to taken to gone. While it lies there, onUpdate() animates its
 * look; deplete() hides the children and sets a removal time, and onUpdate() then waits for that
 * time before calling Remove().
 */
#include "kit/inventory/Collectible.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "kit/spawning/Respawner.h"

namespace qv {

QV_COMPONENT(Collectible, Component) {
    fields.add("pickupSound", &Collectible::pickupSound)
        .add("bobHeight", &Collectible::bobHeight)
        .add("spinSpeed", &Collectible::spinSpeed);
}

namespace {

constexpr std::string_view kLook = "Look";
/// Bobs once in this many seconds.
constexpr float kBobSeconds = 2;

}  // namespace

// Starts afresh on each enabling, so an object that was taken and deactivated can be taken again.
void Collectible::onEnable() {
    depleted_ = false;
    removalTime_ = 0;
    showChildren(true);
}

void Collectible::onUpdate() {
    if (depleted_) {
        if (Time::now() >= removalTime_) Remove();
        return;
    }
    SceneObject* look = object().find(kLook);
    if (!look) return;
    const float phase = static_cast<float>(Time::now()) * 2 * kPi / kBobSeconds;
    Vec3 position = look->localPosition();
    // The height runs from 0 to bobHeight: a bobHeight of 0.2 gives 0.1 at phase 0.
    position.y = bobHeight * (0.5f + 0.5f * std::sin(phase));
    look->setLocalPose(position, aroundAxis(kUp, spinSpeed * Time::delta()) * look->localRotation());
}

void Collectible::deplete() {
    if (depleted_) return;
    depleted_ = true;
    showChildren(false);
    removalTime_ = Time::now() + pickupSound.playAt(object().position());
}

void Collectible::Remove() {
    if (auto* respawner = object().get<Respawner>()) {
        object().setActive(false);
        respawner->Die();
    } else {
        object().destroy();
    }
}

void Collectible::showChildren(bool show) {
    // Loops over a copy, so that a change to the child list during setActive() cannot upset it.
    for (SceneObject* child : std::vector(object().children())) child->setActive(show);
}

}  // namespace qv
