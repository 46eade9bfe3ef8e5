#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Handle.h"

namespace qv {

class SoundSource;

/// One playing of a sound. It keeps its own time, and has a channel of the mixer only while it is worth hearing.
struct Voice {
    const Sound* sound;
    /// The voice ends with its owner.
    Owner owner;
    Voicing voicing;
    Vec3 position = kZero;
    /// When set, the voice follows its place, and with `mirrorsSource` its voicing too.
    Handle<SoundSource> source;
    bool mirrorsSource = false;
    bool loops = false;
    bool paused = false;
    bool stopped = false;
    /// Seconds into the sound.
    float time = 0;
    /// 0 while it has none.
    unsigned channel = 0;
};

/// It becomes audible at the end of this frame.
std::weak_ptr<Voice> startVoice(Voice voice);

}  // namespace qv
