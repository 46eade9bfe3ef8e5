#pragma once

#include <optional>

#include "engine/core/Data.h"
#include "engine/core/Random.h"
#include "tools/bake/sound/Effects.h"

namespace qv::bake {

/// One layer of a sound: a wave through filters under an envelope (see docs/sounds.md).
class Tone {
public:
    struct Playing {
        int rate;
        float seconds;
        /// Multiplies the pitch, and the filters' frequencies.
        float transpose = 1;
        float brightness = 1;
        /// Above 0, it fades in and out over this long in place of its envelope, so that its ends can overlap.
        float crossFade = 0;
    };

    explicit Tone(const Data& description);

    /// The length that it gives itself, if any.
    std::optional<float> seconds() const;
    Samples play(const Playing& playing, Random& random) const;

private:
    enum class Wave { Sine, Triangle, Saw, Square, Noise, Crackle };

    /// Frequencies spread evenly over the tone's length, and passed through at a constant musical speed.
    struct Glide {
        explicit Glide(const Data& data);
        explicit operator bool() const { return !points.empty(); }
        float at(float progress) const;

        std::vector<float> points;
    };

    static Wave readWave(const Data& data);
    Samples oscillate(const Playing& playing, Random& random) const;
    float waveAt(float phase, float step, Random& random) const;
    void filter(Samples& samples, const Playing& playing) const;
    float envelopeAt(float time, const Playing& playing) const;

    Wave wave_;
    Glide pitch_, lowpass_, highpass_, bandpass_;
    std::vector<Glide> formants_;
    std::vector<float> partials_;
    float resonance_, length_, attack_, decay_, release_, gain_, drive_, rough_, breath_;
    /// Cycles a second, and depth.
    Vec2 vibrato_, tremolo_;
};

}  // namespace qv::bake
