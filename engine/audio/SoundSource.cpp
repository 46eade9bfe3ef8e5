/*
 * Turns a component's settings into voices, which the audio update then carries on. `play` keeps a
 * weak link to its one voice, through which `stop`, `setPaused` and `isPlaying` reach it;
 * `playOnce` keeps none.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/Voice.h"
#include "engine/core/Fields.h"

namespace qv {

static EnumNames<Rolloff> fieldNames(Rolloff) {
    return {{"Natural", Rolloff::Natural}, {"Linear", Rolloff::Linear}};
}

QV_COMPONENT(SoundSource, Component) {
    fields.add("sound", &SoundSource::sound)
        .add("loop", &SoundSource::loop)
        .add("playOnEnable", &SoundSource::playOnEnable)
        .add("volume", &SoundSource::volume)
        .add("pitch", &SoundSource::pitch)
        .add("spatial", &SoundSource::spatial)
        .add("minDistance", &SoundSource::minDistance)
        .add("maxDistance", &SoundSource::maxDistance)
        .add("rolloff", &SoundSource::rolloff);
}

void SoundSource::play() {
    // Comes before the test, so playing a null sound still ends the former one.
    stop();
    if (!sound || !running()) return;
    // `loop` is read only here; a later change waits for the next `play`.
    voice_ = startVoice({.sound = sound, .owner = this, .source = this, .mirrorsSource = true, .loops = loop});
}

void SoundSource::stop() {
    // Only a mark: the next audio update drops the voice and releases its channel.
    if (const auto voice = voice_.lock()) voice->stopped = true;
    voice_.reset();
}

void SoundSource::setPaused(bool paused) {
    if (const auto voice = voice_.lock()) voice->paused = paused;
}

bool SoundSource::isPlaying() const {
    const auto voice = voice_.lock();
    return voice && !voice->paused;
}

void SoundSource::playOnce(const Sound* extra, float volumeScale) {
    if (!extra || !running()) return;
    // A copy, so later changes to the source do not reach this voice, though it still follows the
    // source's place.
    Voicing voicing = *this;
    voicing.volume *= volumeScale;
    startVoice({.sound = extra, .owner = this, .voicing = voicing, .source = this});
}

void SoundSource::onEnable() {
    if (playOnEnable) play();
}

void SoundSource::onDisable() {
    stop();
}

}  // namespace qv
