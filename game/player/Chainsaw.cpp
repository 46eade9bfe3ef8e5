/*
 * Each frame the owner's Attack state picks one of two paths: cutting, which sounds the engine,
 * scrolls the blade's texture and plays the cutting clip, or idle(), which hands over to the idle
 * sound and clip. One looping source serves both sounds, so the sound it holds also records what
 * the chainsaw did last. onWake has to come first, because onUpdate uses that source without a
 * null check.
 */
#include "game/player/Chainsaw.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "kit/events/qx_PlayerEventHandler.h"

namespace qv {

QV_COMPONENT(Chainsaw, Component) {
    fields.add("fireSound", &Chainsaw::fireSound)
        .add("idleSound", &Chainsaw::idleSound)
        .add("fireAnim", &Chainsaw::fireAnim)
        .add("fireAnimSpeed", &Chainsaw::fireAnimSpeed)
        .add("idleAnim", &Chainsaw::idleAnim)
        .add("idleAnimSpeed", &Chainsaw::idleAnimSpeed);
}

namespace {

// False for a null player, an empty name or an unknown clip, so callers may pass myanimation.get()
// unchecked.
bool has(const ClipPlayer* clips, const std::string& clip) {
    return clips && !clip.empty() && clips->hasClip(clip);
}

}  // namespace

qx_PlayerEventHandler* Chainsaw::Player() {
    if (!player_) player_ = object().getInParents<qx_PlayerEventHandler>();
    return player_.get();
}

void Chainsaw::onWake() {
    fireAudioSource_ = &object().getOrAdd<SoundSource>();
    fireAudioSource_->loop = true;
    // Climbs from the parent until some ancestor has a "Blade" with a renderer under it, inactive
    // ones included; a blade that is already set skips the search.
    for (SceneObject* model = object().parent(); model && !blade; model = model->parent()) {
        if (SceneObject* part = model->findDescendant("Blade"))
            blade = part->getInChildren<Renderer>(Inactive::Include);
    }
    myanimation = object().getInParents<ClipPlayer>();
}

void Chainsaw::onStart() {
    if (myanimation && has(myanimation.get(), fireAnim) && myanimation->isPlaying(fireAnim)) myanimation->stop();
}

void Chainsaw::onUpdate() {
    const qx_PlayerEventHandler* owner = Player();
    if (!owner) return;
    if (!owner->Attack.active()) {
        idle();
        return;
    }
    SoundSource& engine = *fireAudioSource_;
    // Playing is not enough of a test: the source may still be running the idle sound, which has
    // to be replaced.
    if (fireSound && (!engine.isPlaying() || engine.sound != fireSound)) {
        engine.sound = fireSound;
        engine.play();
    }
    if (blade) {
        Vec2& offset = blade->material().values.offset;
        // Wrapping keeps the offset below one texture length: 0.99 plus a 0.02 s step gives 1.01,
        // stored as 0.01.
        offset.x = std::fmod(offset.x + kChainSpeed * Time::delta(), 1.f);
    }
    if (has(myanimation.get(), fireAnim)) {
        myanimation->setSpeed(fireAnim, fireAnimSpeed);
        myanimation->crossFade(fireAnim, 0.1f);
    }
}

void Chainsaw::idle() {
    // Already idle unless the cutting clip still plays; a model without clips goes by its sound alone.
    ClipPlayer* clips = myanimation.get();
    if (has(clips, fireAnim) && !clips->isPlaying(fireAnim)) return;
    SoundSource& engine = *fireAudioSource_;
    // False once the idle sound has been swapped in, so the engine is not restarted on every idle
    // frame.
    const bool cutting = engine.isPlaying() && engine.sound == fireSound;
    if (cutting) {
        engine.stop();
        if (idleSound) {
            engine.sound = idleSound;
            engine.play();
        }
    }
    if (has(clips, idleAnim)) {
        clips->setSpeed(idleAnim, idleAnimSpeed);
        clips->crossFade(idleAnim);
    }
}

void Chainsaw::onDisable() {
    if (myanimation) myanimation->stop();
    if (!fireAudioSource_) return;
    fireAudioSource_->stop();
    fireAudioSource_->sound = nullptr;
}

}  // namespace qv
