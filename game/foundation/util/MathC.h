#pragma once

#include <array>
#include <span>

#include "engine/core/Math.h"

namespace qv {

/// Small numeric functions.
class MathC {
public:
    static double getVector3Size(Vec3 vect);
    /// Under the main camera, in pixels from the top left.
    static Vec2 worldToSceen(Vec3 worldPosition);
    /// The n-th decimal digit, the units being the first.
    static int findNum(int num, int n);
    static int sum(std::span<const int> elements);
    /// 25 equal whole steps from `start` towards `end`.
    static std::array<int, 26> divNumbers(int start, int end);
};

}  // namespace qv
