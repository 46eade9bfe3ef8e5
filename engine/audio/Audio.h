#pragma once

#include <vector>

#include "engine/audio/Sound.h"
#include "engine/core/Math.h"

namespace qv {

enum class Rolloff { Natural, Linear };

/// How a sound is heard.
struct Voicing {
    float volume = 1;
    float pitch = 1;
    /// False plays it in the listener's head, wherever its source is.
    bool spatial = true;
    /// At full volume up to the first distance, and silent beyond the second.
    float minDistance = 4;
    float maxDistance = 60;
    Rolloff rolloff = Rolloff::Natural;
};

enum class AudioOutput {
    /// Nothing is mixed. Sounds still take their time, so the game behaves the same.
    Silent,
    /// The system's device; silent when it has none.
    Speakers,
    /// Mixed only on request, by `Audio::listen`.
    Loopback,
};

class Audio {
public:
    /// Plays a sound to its end or the scene's, at a fixed place. A null sound plays nothing.
    static void playAt(const Sound* sound, Vec3 position, Voicing voicing = {});
    /// The same, in the listener's head.
    static void play(const Sound* sound, float volume = 1, float pitch = 1);

    /// Reads a sound's samples on another thread, so that its first play holds up no frame; a long recording, such as
    /// music, is worth it. Without an output there is nothing to read.
    static void prepare(const Sound* sound);
    /// False while the samples of a sound that is being prepared are still being read.
    static bool isPrepared(const Sound* sound);

    static constexpr int kLoopbackRate = 44100;
    /// The next stretch of a loopback output, as left and right samples.
    static std::vector<Vec2> listen(float seconds);

    /// The frame loop's side.
    static void open(AudioOutput output);
    static void update();
    static void close();
};

}  // namespace qv
