/*
 * Processes sounds sample by sample, carrying state in delay lines and filters from one sample to
 * the next. The reverb smears its input with diffuse before feeding a network of delay lines, and
 * the offset removal runs on Filter. No effect changes a sound's length, so tails need trailing
 * silence to ring out in.
 */
#include "tools/bake/sound/Effects.h"

#include <array>
#include <utility>

#include "engine/core/Math.h"

namespace qv::bake {
namespace {

// The slot at next_ holds the oldest sample and is the next overwritten, so read before pushing.
// The length is truncated and must be at least 1.
class DelayLine {
public:
    explicit DelayLine(float samples) : ring_(static_cast<std::size_t>(samples)) {}

    float oldest() const { return ring_[next_]; }
    void push(float sample) {
        ring_[next_] = sample;
        next_ = (next_ + 1) % ring_.size();
    }

private:
    Samples ring_;
    std::size_t next_ = 0;
};

/// Smears a click without colouring it.
void diffuse(Samples& samples, float delay) {
    constexpr float kFeedback = 0.6f;
    DelayLine line(delay);
    for (float& sample : samples) {
        // With one delayed value used in both formulas, all frequencies pass equally loud. A click
        // of 1 leaves as -0.6, then 0.64 and 0.384 one and two delays later.
        const float fed = sample + kFeedback * line.oldest();
        sample = line.oldest() - kFeedback * fed;
        line.push(fed);
    }
}

}  // namespace

// Frequency is a fraction of the sample rate, capped because the tangent runs off to infinity at
// 0.5. The state belongs to one signal, and the three returned bands add up to the input.
Filter::Bands Filter::pass(float input, float frequency, float resonance) {
    if (frequency != frequency_) {
        frequency_ = frequency;
        warped_ = std::tan(kPi * std::min(frequency, 0.48f));
    }
    const float damping = 1 / resonance;
    const float high = (input - (damping + warped_) * bandState_ - lowState_) / (1 + warped_ * (damping + warped_));
    const float band = warped_ * high + bandState_;
    const float low = warped_ * band + lowState_;
    bandState_ = band + warped_ * high;
    lowState_ = low + warped_ * band;
    return {low, band * damping, high};
}

// Dividing keeps full scale at 1: a drive of 2 takes 0.5 to 0.79.
float saturate(float sample, float drive) {
    return drive > 0 ? std::tanh(sample * drive) / std::tanh(drive) : sample;
}

/// Eight delay lines that feed each other through a reflection, each losing its treble first.
Samples reverberate(const Samples& dry, int rate, float seconds, int variation) {
    constexpr std::array kDelays = {0.0297f, 0.0371f, 0.0411f, 0.0437f, 0.0533f, 0.0617f, 0.0719f, 0.0839f};
    constexpr float kBrightness = 0.45f;
    const float stretch = 1 + 0.07f * variation;

    std::vector<DelayLine> lines;
    std::array<float, kDelays.size()> gains{};
    std::array<float, kDelays.size()> dulled{};
    for (const float delay : kDelays) {
        // Makes every line fall to a thousandth in the given seconds, whatever its length: 0.0297
        // s at 1 s keeps 0.81 per pass.
        gains[lines.size()] = std::pow(0.001f, delay * stretch / seconds);
        lines.emplace_back(delay * stretch * rate);
    }

    Samples wet = dry;
    for (const float delay : {0.0051f, 0.0077f, 0.0127f}) diffuse(wet, delay * stretch * rate);
    for (float& sample : wet) {
        float sum = 0;
        // The sum must be complete before any line is pushed.
        for (std::size_t i = 0; i < lines.size(); ++i)
            sum += dulled[i] += kBrightness * (lines[i].oldest() - dulled[i]);
        const float input = std::exchange(sample, 0);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const float sign = i % 2 ? -1 : 1;
            // The reflection keeps the energy, leaving decay to the gains and the dulling: a lone
            // 1 becomes 0.75 in its own line and -0.25 in the seven others.
            lines[i].push(sign * input + gains[i] * (dulled[i] - 2 * sum / lines.size()));
            sample += sign * dulled[i] / 3;
        }
    }
    return wet;
}

void addEchoes(Samples& samples, int delay, float feedback) {
    constexpr float kBrightness = 0.15f;
    float dulled = 0;
    // Reads samples that already contain echoes, so each echo repeats, quieter for a feedback
    // below 1 and duller.
    for (std::size_t i = delay; i < samples.size(); ++i) {
        dulled += kBrightness * (samples[i - delay] - dulled);
        samples[i] += feedback * dulled;
    }
}

void removeOffset(Samples& samples, int rate) {
    constexpr float kLowestHertz = 22;
    Filter filter;
    for (float& sample : samples) sample = filter.pass(sample, kLowestHertz / rate, 0.7f).high;
}

}  // namespace qv::bake
