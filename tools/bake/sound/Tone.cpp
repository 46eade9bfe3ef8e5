/*
 * Synthesises one layer as samples. A description is read once into a `Tone`, which can then be
 * played many times, as playing changes nothing in it but draws from the caller's random numbers.
 * Each playing sums the partials, sends the sum through the filters, and then drives it and shapes
 * it with the envelope. In a loop, steady waves are stretched to whole cycles, and vibrato and
 * tremolo to whole turns, so that the end can overlap the beginning.
 */
#include "tools/bake/sound/Tone.h"

#include <map>
#include <numeric>

namespace qv::bake {
namespace {

constexpr float kTurn = 2 * kPi;
/// A decay is inaudible after this many of its time constants.
constexpr float kDecaySpan = 6;
constexpr float kFormantResonance = 6;

/// Rounds a wave's jump off over one sample, which keeps its overtones from folding back.
float roundedJump(float phase, float step) {
    // Works on one step either side of the jump. At phase 0 it gives -1, which lifts the saw from
    // -1 to 0, and just before phase 1 it nears 1, which lowers the saw from 1 to 0, so both sides
    // meet.
    if (phase < step) return -(1 - phase / step) * (1 - phase / step);
    if (phase > 1 - step) return (1 + (phase - 1) / step) * (1 + (phase - 1) / step);
    return 0;
}

float sawAt(float phase, float step) {
    return 2 * phase - 1 - roundedJump(phase, step);
}

/// A rate of so many turns a second, made to turn a whole number of times in a loop of that many seconds.
float wholeTurns(float rate, float loop) {
    // 5.3 turns a second in a loop of 2 seconds are 10.6 turns, rounded to 11, so the rate becomes
    // 5.5. A rate of less than half a turn in the loop becomes 0.
    return loop > 0 ? std::round(rate * loop) / loop : rate;
}

}  // namespace

Tone::Glide::Glide(const Data& data) {
    if (data.isScalar()) {
        points.push_back(data.as<float>());
    } else {
        for (const Data& point : data.items()) points.push_back(point.as<float>());
    }
    // `at` divides neighbouring points and raises the quotient to a power, which needs both of
    // them above 0.
    if (std::ranges::any_of(points, [](float hertz) { return hertz <= 0; })) data.fail("a frequency is above 0");
}

// Without points it gives 1, so a layer with no pitch sounds at whatever frequency `transpose`
// holds; this is how notes are played. Between 200 and 400 Hz, halfway gives 200 * 2^0.5, about
// 283 Hz. The index stops at the last pair, so that progress 1 still has a point after it.
float Tone::Glide::at(float progress) const {
    if (points.size() < 2) return points.empty() ? 1 : points.front();
    const float place = progress * (points.size() - 1);
    const std::size_t index = std::min(static_cast<std::size_t>(place), points.size() - 2);
    return points[index] * std::pow(points[index + 1] / points[index], place - index);
}

Tone::Wave Tone::readWave(const Data& data) {
    static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},   {"triangle", Wave::Triangle},
                                                       {"saw", Wave::Saw},     {"square", Wave::Square},
                                                       {"noise", Wave::Noise}, {"crackle", Wave::Crackle}};
    const auto found = kWaves.find(data.text());
    if (found == kWaves.end()) data.fail("unknown wave \"" + data.text() + '"');
    return found->second;
}

Tone::Tone(const Data& description)
    : wave_(readWave(description.at("wave"))),
      pitch_(description["pitch"]),
      lowpass_(description["lowpass"]),
      highpass_(description["highpass"]),
      bandpass_(description["bandpass"]),
      resonance_(description["resonance"].valueOr(0.75f)),
      length_(description["length"].valueOr(0.f)),
      attack_(description["attack"].valueOr(0.0005f)),
      decay_(description["decay"].valueOr(0.f)),
      release_(description["release"].valueOr(0.008f)),
      gain_(description["gain"].valueOr(1.f)),
      drive_(description["drive"].valueOr(0.f)),
      rough_(description["rough"].valueOr(0.f)),
      breath_(description["breath"].valueOr(0.f)),
      vibrato_(description["vibrato"].valueOr(Vec2(0))),
      tremolo_(description["tremolo"].valueOr(Vec2(0))) {
    for (const Data& formant : description["formants"].items()) formants_.emplace_back(formant);
    for (const Data& ratio : description["partials"].items()) partials_.push_back(ratio.as<float>());
    if (partials_.empty()) partials_.push_back(1);
}

// A given length holds over the decay. With an attack of 0.01 and a decay of 0.1 the tone lasts
// 0.61 seconds, when about a quarter of a percent of its height is left. With neither, the caller
// has to choose the length.
std::optional<float> Tone::seconds() const {
    if (length_ > 0) return length_;
    return decay_ > 0 ? std::optional(attack_ + kDecaySpan * decay_) : std::nullopt;
}

Samples Tone::play(const Playing& playing, Random& random) const {
    Samples samples = oscillate(playing, random);
    filter(samples, playing);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The drive comes before gain and envelope, so a tone keeps its colour however loud it is
        // and while it fades.
        samples[i] = gain_ * saturate(samples[i], drive_) * envelopeAt(static_cast<float>(i) / playing.rate, playing);
    }
    return samples;
}

bool Tone::repeatsIn(const Playing& playing) const {
    // Relies on the order of `Wave`: the waves made from random numbers stand last. The tone must
    // also outlast the loop, or there would be no second round to match the first.
    return wave_ < Wave::Noise && pitch_.points.size() <= 1 && playing.loop > 0 && playing.seconds > playing.loop;
}

Samples Tone::oscillate(const Playing& playing, Random& random) const {
    Samples samples(static_cast<std::size_t>(playing.seconds * playing.rate));
    // A loop of a steady wave has no seam when the cycles of its first round fill that round exactly and then come
    // again: its end runs on into its beginning as one cycle does into the next. They are stretched by less than half a
    // cycle over the round.
    const auto round = static_cast<std::size_t>(playing.loop * playing.rate);
    // `round` is a divisor below, so it must not be 0.
    const bool repeats = repeatsIn(playing) && round > 0 && round < samples.size();
    for (const float partial : partials_) {
        float phase = partial == partials_.front() ? 0 : random.unit();
        std::vector<float> steps;
        if (repeats) {
            // The phase is passed by value: the round is worked out ahead from the same starting
            // phase that the samples then use.
            steps = roundOf(partial, phase, round, playing, random);
            const double cycles = std::accumulate(steps.begin(), steps.end(), 0.0);
            // 440.3 cycles become 440 by a factor of about 0.9993. At least one cycle is kept, as
            // a stretch to 0 would stop the wave.
            const auto stretch = static_cast<float>(std::max(std::round(cycles), 1.0) / cycles);
            for (float& step : steps) step *= stretch;
        }
        float waver = 1;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float step = repeats ? steps[i % round] : stepAt(i, partial, waver, playing);
            // A partial at or above half the sample rate cannot be represented and would fold back
            // as a false tone, so it is left out while its phase runs on.
            if (step < 0.5f) samples[i] += waveAt(phase, step, random) / partials_.size();
            if ((phase += step) < 1) continue;
            phase -= std::floor(phase);
            // A new waver is drawn only as a cycle begins, so the roughness changes whole cycles
            // and not the shape within one. A repeating wave has its wavers in `steps` already.
            if (!repeats) waver = 1 + rough_ * random.between(-1, 1);
        }
    }
    // Numbers are drawn even when `breath_` is 0, so giving a layer breath does not change the
    // numbers that later layers get.
    for (float& sample : samples) sample += breath_ * random.between(-1, 1);
    return samples;
}

float Tone::stepAt(std::size_t sample, float partial, float waver, const Playing& playing) const {
    const float time = static_cast<float>(sample) / playing.rate;
    const float vibrato = 1 + vibrato_.y * std::sin(kTurn * wholeTurns(vibrato_.x, playing.loop) * time);
    // 441 Hz at a rate of 44100 gives a step of 0.01, a cycle of 100 samples.
    return pitch_.at(time / playing.seconds) * playing.transpose * partial * vibrato * waver / playing.rate;
}

std::vector<float> Tone::roundOf(float partial, float phase, std::size_t count, const Playing& playing,
                                 Random& random) const {
    std::vector<float> steps(count);
    float waver = 1;
    for (std::size_t i = 0; i < count; ++i) {
        steps[i] = stepAt(i, partial, waver, playing);
        if ((phase += steps[i]) < 1) continue;
        phase -= std::floor(phase);
        waver = 1 + rough_ * random.between(-1, 1);
    }
    return steps;
}

float Tone::waveAt(float phase, float step, Random& random) const {
    constexpr float kCrackleHeight = 4;
    switch (wave_) {
        case Wave::Sine: return std::sin(kTurn * phase);
        // The quarter turn makes it start at 0 and rise as the sine does: 1 at phase 0.25 and -1
        // at 0.75.
        case Wave::Triangle: return 1 - 4 * std::abs(std::fmod(phase + 0.25f, 1.f) - 0.5f);
        case Wave::Saw: return sawAt(phase, step);
        // Two saws half a cycle apart differ by a constant: -1 in the first half and 1 in the
        // second. Each brings the rounding for its own jump.
        case Wave::Square: return sawAt(phase, step) - sawAt(std::fmod(phase + 0.5f, 1.f), step);
        case Wave::Noise: return random.between(-1, 1);
        // The step serves as the chance of a click at each sample, so the pitch is the average
        // number of clicks a second.
        case Wave::Crackle: return random.chance(step) ? kCrackleHeight * random.between(-1, 1) : 0;
    }
    return 0;
}

// Formants run side by side on the same input and are summed; the band, low and high passes then
// follow one after another. Each run starts with a fresh `Filter`, as its state belongs to one
// stage of one playing. A glide without points hands the samples on unchanged.
void Tone::filter(Samples& samples, const Playing& playing) const {
    const auto through = [&](const Glide& glide, float Filter::Bands::*band, float resonance) {
        Filter stage;
        Samples passed = samples;
        for (std::size_t i = 0; glide && i < passed.size(); ++i) {
            const float hertz = glide.at(static_cast<float>(i) / passed.size()) * playing.brightness;
            passed[i] = stage.pass(passed[i], hertz / playing.rate, resonance).*band;
        }
        return passed;
    };
    if (!formants_.empty()) {
        Samples voiced(samples.size());
        for (const Glide& formant : formants_) {
            const Samples band = through(formant, &Filter::Bands::band, kFormantResonance);
            std::ranges::transform(voiced, band, voiced.begin(), std::plus{});
        }
        samples = std::move(voiced);
    }
    samples = through(bandpass_, &Filter::Bands::band, resonance_);
    samples = through(lowpass_, &Filter::Bands::low, resonance_);
    samples = through(highpass_, &Filter::Bands::high, resonance_);
}

float Tone::envelopeAt(float time, const Playing& playing) const {
    const float left = playing.seconds - time;
    // Swings between 1 and 1 less the depth, starting at 1: a depth of 0.4 dips to 0.6.
    const float tremolo = 1 - tremolo_.y * (1 - std::cos(kTurn * wholeTurns(tremolo_.x, playing.loop) * time)) / 2;
    if (playing.crossFade > 0) {
        // Overlapping noise adds in power, as does a wavering wave that does not come round to itself; a wave that
        // does adds in height.
        const float fade = clamp01(std::min(time, left) / playing.crossFade);
        // Halfway through an overlap both ends have a fade of 0.5. Matching waves then add to 0.5
        // + 0.5 = 1 in height; unrelated ones get about 0.71 each, whose squares add to 1.
        return tremolo * (wave_ >= Wave::Noise || (rough_ > 0 && !repeatsIn(playing)) ? std::sqrt(fade) : fade);
    }
    const float decay = decay_ > 0 ? std::exp(-std::max(time - attack_, 0.f) / decay_) : 1;
    return tremolo * decay * clamp01(time / attack_) * clamp01(left / release_);
}

}  // namespace qv::bake
