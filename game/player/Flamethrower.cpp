/*
 * Each frame onUpdate decides whether the weapon is firing and passes the answer to pour(), which
 * sets the emission rate of the flames and starts or stops the roar. The particle systems are
 * collected once in onWake and silenced there, so that nothing burns before the first shot. The
 * firing clip is driven separately, and is frozen between bursts instead of being stopped.
 */
#include "game/player/Flamethrower.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "kit/events/qx_PlayerEventHandler.h"

namespace qv {

QV_COMPONENT(Flamethrower, Component) {
    fields.add("fireSound", &Flamethrower::fireSound)
        .add("fireAnim", &Flamethrower::fireAnim)
        .add("fireAnimSpeed", &Flamethrower::fireAnimSpeed);
}

qx_PlayerEventHandler* Flamethrower::Player() {
    if (!player_) player_ = object().getInParents<qx_PlayerEventHandler>();
    return player_.get();
}

void Flamethrower::onWake() {
    fireAudioSource_ = &object().getOrAdd<SoundSource>();
    fireAudioSource_->loop = true;
    for (ParticleSystem* flames : object().getAllInChildren<ParticleSystem>(Inactive::Include)) {
        flames->playOnEnable = false;
        flames->rate = 0;
        particleSystems_.emplace_back(flames);
    }
    myanimation = object().getInParents<ClipPlayer>();
    // Dropping the handle when the clip is missing lets one null check in onUpdate cover both
    // cases.
    if (myanimation && !myanimation->hasClip(fireAnim)) myanimation = nullptr;
}

void Flamethrower::onUpdate() {
    const qx_PlayerEventHandler* owner = Player();
    if (!owner) return;
    // Another player's avatar knows only that he fires: his tank is his own game's.
    const bool fuelled = !owner->IsLocal() || owner->CurrentWeaponAmmoCount.get() > 0;
    const bool firing = owner->Attack.active() && fuelled;
    pour(firing);
    if (!myanimation) return;
    if (firing) {
        myanimation->setSpeed(fireAnim, fireAnimSpeed);
        myanimation->play(fireAnim);
    } else if (myanimation->isPlaying(fireAnim)) {
        // Zero speed holds the pose while the clip still counts as playing; the firing branch
        // restores the speed before it calls play.
        myanimation->setSpeed(fireAnim, 0);
    }
}

void Flamethrower::onDisable() {
    pour(false);
    // Here the clip is really stopped, so a weapon put away is not left frozen in mid-shake.
    if (myanimation && myanimation->isPlaying(fireAnim)) myanimation->stop();
}

// Safe to repeat every frame with the same value: systems and sound are started only if they are
// not already running.
void Flamethrower::pour(bool firing) {
    for (const Handle<ParticleSystem>& flames : particleSystems_) {
        if (!flames) continue;
        // Only the rate drops to zero; the system itself is not stopped, so particles already
        // emitted live out their time.
        flames->rate = firing ? kFlamesPerSecond : 0;
        if (firing && !flames->emitting()) flames->play();
    }
    if (!fireAudioSource_) return;
    SoundSource& roar = *fireAudioSource_;
    if (firing && !roar.isPlaying() && fireSound) {
        roar.sound = fireSound;
        roar.play();
    } else if (!firing && roar.isPlaying()) {
        roar.stop();
    }
}

}  // namespace qv
