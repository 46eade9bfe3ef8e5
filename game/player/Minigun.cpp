/*
 * Firing or not sets two targets, one for spin and one for pitch, and each frame the running
 * values ease towards them. The eased spin turns the barrels and also decides whether the servo is
 * heard. All of this state is zeroed in onDisable, so the weapon starts from rest when it is next
 * enabled.
 */
#include "game/player/Minigun.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "kit/events/qx_PlayerEventHandler.h"

namespace qv {

QV_COMPONENT(Minigun, Component) {
    fields.add("barrelrotatedirection", &Minigun::barrelrotatedirection).add("servosound", &Minigun::servosound);
}

namespace {

/// The nearest object above this one that holds a part of that name.
SceneObject* partNear(SceneObject& from, std::string_view name) {
    for (SceneObject* model = from.parent(); model; model = model->parent()) {
        if (SceneObject* part = model->findDescendant(name)) return part;
    }
    return nullptr;
}

}  // namespace

qx_PlayerEventHandler* Minigun::Player() {
    if (!player_) player_ = object().getInParents<qx_PlayerEventHandler>();
    return player_.get();
}

void Minigun::onWake() {
    fireAudioSource_ = &object().getOrAdd<SoundSource>();
    fireAudioSource_->loop = true;
    barrels = partNear(object(), "Barrels");
}

void Minigun::onUpdate() {
    const qx_PlayerEventHandler* owner = Player();
    if (!owner) return;
    const float dt = Time::delta();
    const bool firing = owner->Attack.active();
    // Despite the names, barrelsrotatespeed and pitchspeed are the targets, while wantedspeed and
    // wantedpitch are the eased values in use.
    barrelsrotatespeed = firing ? kFiringSpin : 0;
    pitchspeed = firing ? kFiringPitch : kIdlePitch;
    // With a 0.02 s frame the blend is 0.04, so spin goes from 0 to 24 of 600, then to 47. The cap
    // at 1 stops a frame longer than half a second from overshooting the target.
    const float blend = std::min(1.f, 2 * dt);
    wantedspeed += (barrelsrotatespeed - wantedspeed) * blend;
    wantedpitch += (pitchspeed - wantedpitch) * blend;
    if (barrels)
        barrels->setLocalRotation(barrels->localRotation() * fromEuler(barrelrotatedirection * dt * wantedspeed));

    SoundSource& servo = *fireAudioSource_;
    servo.pitch = wantedpitch;
    // Easing approaches zero without quite reaching it, so silence needs a threshold; from full
    // spin that takes a little under four seconds.
    if (wantedspeed >= kAudibleSpin) {
        if (!servo.isPlaying() && servosound) {
            servo.sound = servosound;
            servo.play();
        }
    } else if (servo.isPlaying()) {
        servo.stop();
    }
}

void Minigun::onDisable() {
    barrelsrotatespeed = wantedspeed = wantedpitch = pitchspeed = 0;
    if (fireAudioSource_) {
        fireAudioSource_->stop();
        fireAudioSource_->sound = nullptr;
    }
}

}  // namespace qv
