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
        /// Above 0, the length of the loop that it plays through: a steady pitch then repeats whole cycles, and its
        /// tremolo and vibrato whole turns, after this many seconds.
        float loop = 0;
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
    /// Whether it comes round to itself in the loop that it plays through: a wave of one pitch, however it wavers.
    bool repeatsIn(const Playing& playing) const;
    Samples oscillate(const Playing& playing, Random& random) const;
    /// How far the phase of a partial moves at a sample, as a share of a cycle, while it wavers by that factor.
    float stepAt(std::size_t sample, float partial, float waver, const Playing& playing) const;
    /// The steps of the first `count` samples, drawing the wavering as the cycles begin.
    std::vector<float> roundOf(float partial, float phase, std::size_t count, const Playing& playing,
                               Random& random) const;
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
