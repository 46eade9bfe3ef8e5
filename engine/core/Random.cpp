/*
 * Draws numbers from a 64-bit state that each call to bits advances by a constant. The other draws
 * are built on bits, so equal seeds give equal results only if the calls also come in the same
 * order. The circle and sphere draws retry until a point fits, so they consume a varying number of
 * steps.
 */
#include "engine/core/Random.h"

namespace qv {

/// SplitMix64: neighbouring seeds give unrelated sequences, which seeding by a shot's number relies on.
std::uint32_t Random::bits() {
    std::uint64_t mixed = state_ += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return static_cast<std::uint32_t>((mixed ^ mixed >> 31) >> 32);
}

float Random::unit() {
    // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never rounds
    // up to 1.
    return static_cast<float>(bits() >> 8) / (1 << 24);
}

float Random::between(float low, float high) {
    return low + (high - low) * unit();
}

int Random::integer(int low, int high) {
    if (high <= low) return low;
    // Widened first, so even the full int range, 2^32 choices, does not overflow. For 1 to 6 there
    // are 6 choices, and bits of 2^31 give 3, hence 4.
    const auto choices = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(bits() * choices >> 32));
}

Vec2 Random::inCircle() {
    for (;;) {
        const Vec2 point{between(-1, 1), between(-1, 1)};
        // Rejecting the square's corners keeps the points evenly spread over the disc.
        if (glm::dot(point, point) <= 1) return point;
    }
}

Vec3 Random::inSphere() {
    for (;;) {
        const Vec3 point{between(-1, 1), between(-1, 1), between(-1, 1)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

Vec3 Random::direction() {
    for (;;) {
        if (const Vec3 unit = normalized(inSphere()); unit != kZero) return unit;
    }
}

Random& rng() {
    static Random generator;
    return generator;
}

}  // namespace qv
