/*
 * Makes repeatable noise from a hash of cell and seed, with no stored state. cloudNoise adds
 * octaves of gradientNoise, which takes its corner slopes from cellRandom at wrapped cells; that
 * wrapping is what makes the result tile.
 */
#include "tools/bake/texture/Noise.h"

namespace qv::bake {
namespace {

/// Each octave's strength against the one before.
constexpr float kRoughness = 0.58f;
/// Spreads the sum of the octaves over the unit range.
constexpr float kContrast = 1.1f;

float gradientNoise(Vec2 uv, glm::ivec2 period, std::uint32_t seed) {
    const Vec2 position = uv * Vec2(period);
    const glm::ivec2 cell(glm::floor(position));
    const Vec2 inside = glm::fract(position);
    const auto corner = [&](int x, int y) {
        const glm::ivec2 wrapped = wrapCell(cell + glm::ivec2(x, y), period);
        // The inverted seed gives the slope's second part its own random number.
        const Vec2 slope = Vec2(cellRandom(wrapped, seed), cellRandom(wrapped, ~seed)) * 2.f - 1.f;
        return glm::dot(slope, inside - Vec2(x, y));
    };
    const Vec2 ease = glm::smoothstep(0.f, 1.f, inside);
    return glm::mix(glm::mix(corner(0, 0), corner(1, 0), ease.x), glm::mix(corner(0, 1), corner(1, 1), ease.x), ease.y);
}

}  // namespace

float cellRandom(glm::ivec2 cell, std::uint32_t seed) {
    std::uint32_t bits = static_cast<std::uint32_t>(cell.x) * 0x9e3779b1u +
                         static_cast<std::uint32_t>(cell.y) * 0x85ebca77u + seed * 0xc2b2ae3du + 1;
    bits = (bits ^ bits >> 16) * 0x7feb352du;
    bits = (bits ^ bits >> 15) * 0x846ca68bu;
    // Keeps 24 bits, which a float holds exactly; with more, the largest could round up to 1.
    return static_cast<float>((bits ^ bits >> 16) >> 8) / (1 << 24);
}

glm::ivec2 wrapCell(glm::ivec2 cell, glm::ivec2 period) {
    // The remainder of a negative number is negative in C++: with a period of 4, -1 gives -1, then
    // 3.
    return (cell % period + period) % period;
}

float cloudNoise(Vec2 uv, glm::ivec2 period, int octaves, std::uint32_t seed) {
    float sum = 0;
    float power = 0;
    float strength = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        // Gradient noise is 0 at cell corners, so each octave is moved to keep those points from
        // lining up.
        const Vec2 shift(cellRandom({octave, 0}, seed), cellRandom({octave, 1}, seed));
        sum += strength * gradientNoise(uv + shift, period << octave, seed + octave);
        power += strength * strength;
        strength *= kRoughness;
    }
    // Dividing by the root of the summed squares keeps the spread alike for different numbers of
    // octaves. At least one is needed, or this divides by zero.
    return 0.5f + kContrast * sum / std::sqrt(power);
}

}  // namespace qv::bake
