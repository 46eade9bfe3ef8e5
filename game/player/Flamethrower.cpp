#include "game/player/Flamethrower.h"

#include "engine/core/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "kit/events/qx_PlayerEventHandler.h"

namespace qv {

QV_COMPONENT(Flamethrower, Component) {}

qx_PlayerEventHandler* Flamethrower::Player() {
    if (!player_) player_ = object().getInParents<qx_PlayerEventHandler>();
    return player_.get();
}

void Flamethrower::onWake() {
    for (ParticleSystem* flames : object().getAllInChildren<ParticleSystem>(Inactive::Include)) {
        flames->playOnEnable = false;
        flames->rate = 0;
        particleSystems_.emplace_back(flames);
    }
}

void Flamethrower::onUpdate() {
    const qx_PlayerEventHandler* owner = Player();
    if (!owner) return;
    pour(owner->Attack.active() && owner->CurrentWeaponAmmoCount.get() > 0);
}

void Flamethrower::onDisable() {
    pour(false);
}

void Flamethrower::pour(bool firing) {
    for (const Handle<ParticleSystem>& flames : particleSystems_) {
        if (!flames) continue;
        flames->rate = firing ? kFlamesPerSecond : 0;
        if (firing && !flames->emitting()) flames->play();
    }
}

}  // namespace qv
