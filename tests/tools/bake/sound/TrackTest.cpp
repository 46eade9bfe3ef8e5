#include "tools/bake/sound/Track.h"

#include <gtest/gtest.h>

namespace qv::bake {
namespace {

constexpr int kRate = 32000;

/// A loop of one second made of the given layers, and its samples as they come out of its file.
Samples bake(const std::string& sound) {
    const Data description = Data::parse("{seconds: 1, rate: 32000, loop: true, " + sound + "}", "test.yaml");
    Track track(description, 1, Random(7));
    for (const Data& layer : description.at("layers").items()) track.addLayer(layer);
    const std::string file = track.finish();
    constexpr std::size_t kHeaderBytes = 44;
    Samples samples;
    for (std::size_t i = kHeaderBytes; i + 1 < file.size(); i += 2) {
        const auto value = static_cast<std::int16_t>(static_cast<unsigned char>(file[i]) |
                                                     static_cast<unsigned char>(file[i + 1]) << 8);
        samples.push_back(static_cast<float>(value) / INT16_MAX);
    }
    return samples;
}

float decibels(double power) {
    return static_cast<float>(10 * std::log10(std::max(power, 1e-12)));
}

/// The power of one frequency over a stretch.
float levelAt(const Samples& samples, std::size_t first, std::size_t count, float hertz) {
    const double turn = 2 * kPi * hertz / kRate;
    double real = 0;
    double imaginary = 0;
    for (std::size_t i = 0; i < count; ++i) {
        real += samples[first + i] * std::cos(turn * static_cast<double>(i));
        imaginary += samples[first + i] * std::sin(turn * static_cast<double>(i));
    }
    return decibels((real * real + imaginary * imaginary) / static_cast<double>(count * count));
}

float levelOf(const Samples& samples, std::size_t first, std::size_t count) {
    double power = 0;
    for (std::size_t i = first; i < first + count; ++i) power += samples[i] * samples[i];
    return decibels(power / static_cast<double>(count));
}

/// A loop that plays on hears its end run into its beginning. Over that seam a steady sound keeps the loudness of each
/// of its harmonics, and its whole loudness, as it has everywhere else; a wrap that sets two waves of the same pitch
/// out of step would cancel some harmonics for a moment, and ends that are driven apart would swell.
TEST(Track, ASteadyLoopKeepsItsToneAndItsLoudnessRoundItsWrap) {
    const std::pair<const char*, float> cases[] = {
        {"layers: [{wave: saw, pitch: 148, rough: 0.03, lowpass: 2600}]", 148},
        {"drive: 2, layers: [{wave: saw, pitch: 148, rough: 0.03}, {wave: square, pitch: 74, rough: 0.02, gain: 0.6}]",
         74},
        {"drive: 3, layers: [{wave: saw, pitch: 100}]", 100},
        {"room: [0.5, 0.3], layers: [{wave: sine, pitch: 210.4, partials: [1, 2.003], vibrato: [5.3, 0.002]}]", 210.4f},
    };
    for (const auto& [sound, pitch] : cases) {
        const float hertz = pitch;
        Samples twice = bake(sound);
        const std::size_t length = twice.size();
        twice.insert(twice.end(), twice.begin(), twice.end());
        // How far the level of a harmonic (or with 0, the whole loudness) moves over half the loop, in windows of 40
        // ms: over the half about the wrap, which holds all that the wrap touches, and over the other half.
        const auto spread = [&](float harmonic, std::size_t from) {
            const std::size_t window = kRate / 25;
            float lowest = 1000;
            float highest = -1000;
            for (std::size_t first = from; first + window <= from + length / 2; first += window / 2) {
                const float level =
                    harmonic == 0 ? levelOf(twice, first, window) : levelAt(twice, first, window, harmonic * hertz);
                lowest = std::min(lowest, level);
                highest = std::max(highest, level);
            }
            return std::pair(highest - lowest, highest);
        };
        for (const float harmonic : {0.f, 1.f, 2.f, 3.f}) {
            const auto [overWrap, loudest] = spread(harmonic, 3 * length / 4);
            if (loudest < -40) continue;
            EXPECT_LT(overWrap, spread(harmonic, length / 4).first + (harmonic == 0 ? 1 : 3))
                << sound << (harmonic == 0 ? ": loudness" : ": harmonic ") << harmonic;
        }
        const float jump = std::abs(twice[length] - twice[length - 1]);
        float largestStep = 0;
        for (std::size_t i = 1; i < length; ++i) largestStep = std::max(largestStep, std::abs(twice[i] - twice[i - 1]));
        EXPECT_LE(jump, largestStep + 0.01f) << sound;
    }
}

}  // namespace
}  // namespace qv::bake
