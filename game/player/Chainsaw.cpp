#include "game/player/Chainsaw.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "kit/events/qx_PlayerEventHandler.h"

namespace qv {

QV_COMPONENT(Chainsaw, Component) {
    fields.add("fireSound", &Chainsaw::fireSound);
}

qx_PlayerEventHandler* Chainsaw::Player() {
    if (!player_) player_ = object().getInParents<qx_PlayerEventHandler>();
    return player_.get();
}

void Chainsaw::onWake() {
    fireAudioSource_ = &object().getOrAdd<SoundSource>();
    fireAudioSource_->loop = true;
    for (SceneObject* model = object().parent(); model && !blade; model = model->parent()) {
        if (SceneObject* part = model->findDescendant("Blade"))
            blade = part->getInChildren<Renderer>(Inactive::Include);
    }
}

void Chainsaw::onUpdate() {
    const qx_PlayerEventHandler* owner = Player();
    if (!owner) return;
    SoundSource& engine = *fireAudioSource_;
    if (!owner->Attack.active()) {
        if (engine.isPlaying()) engine.stop();
        return;
    }
    if (!engine.isPlaying() && fireSound) {
        engine.sound = fireSound;
        engine.play();
    }
    if (blade) {
        Vec2& offset = blade->material().values.offset;
        offset.x = std::fmod(offset.x + kChainSpeed * Time::delta(), 1.f);
    }
}

void Chainsaw::onDisable() {
    if (!fireAudioSource_) return;
    fireAudioSource_->stop();
    fireAudioSource_->sound = nullptr;
}

}  // namespace qv
