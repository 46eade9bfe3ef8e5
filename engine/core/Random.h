#pragma once

#include <cstdint>
#include <iterator>

#include "engine/core/Math.h"

namespace qv {

/// A small generator whose sequence for a seed is the same on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : state_(seed) {}

    std::uint32_t bits();
    /// In [0, 1).
    float unit();
    /// In [low, high).
    float between(float low, float high);
    /// Both bounds included.
    int integer(int low, int high);
    bool chance(float probability) { return unit() < probability; }
    Vec2 inCircle();
    Vec3 inSphere();
    Vec3 direction();

    /// One element of a range that is not empty.
    template <class Range>
    auto& pick(Range& range) {
        return *std::next(std::begin(range), integer(0, static_cast<int>(std::size(range)) - 1));
    }

private:
    std::uint64_t state_;
};

/// The game's generator, seeded at start. What runs only while drawing or mixing sound keeps a generator of its own,
/// so that a seed gives the same game with and without them.
Random& rng();

}  // namespace qv
