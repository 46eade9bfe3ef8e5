#pragma once

#include <vector>

namespace qv::bake {

/// One channel of sound.
using Samples = std::vector<float>;

/// A resonant two-pole filter whose frequency may change with every sample.
class Filter {
public:
    struct Bands {
        float low, band, high;
    };

    /// `frequency` is a share of the sample rate. The band output has a gain of 1 at its centre.
    Bands pass(float input, float frequency, float resonance);

private:
    float frequency_ = -1;
    float warped_ = 0;
    float bandState_ = 0;
    float lowState_ = 0;
};

/// Rounds the peaks off, which adds overtones; 0 changes nothing.
float saturate(float sample, float drive);

/// What a room gives back, dying by 60 dB in `seconds`. Each `variation` is another room of the same size.
Samples reverberate(const Samples& dry, int rate, float seconds, int variation);

/// Repeats that grow duller and fainter, as from distant walls.
void addEchoes(Samples& samples, int delay, float feedback);

void removeOffset(Samples& samples, int rate);

}  // namespace qv::bake
