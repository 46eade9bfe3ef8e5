#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace qv::bake {

/// A fixed random number in [0, 1) for each cell and seed.
float cellRandom(glm::ivec2 cell, std::uint32_t seed);

/// The cell's place in a pattern that repeats after `period` cells.
glm::ivec2 wrapCell(glm::ivec2 cell, glm::ivec2 period);

/// Clouds of values from about 0 to 1 that repeat beyond (1, 1), with `period` features each way in the first octave.
float cloudNoise(Vec2 uv, glm::ivec2 period, int octaves, std::uint32_t seed);

}  // namespace qv::bake
