#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Data.h"

namespace qv::bake {

/// How much of a point a layer covers.
struct Coverage {
    float amount = 1;
    /// From 0 to 1 and the same all over one brick, stone or spot: picks its colour.
    std::optional<float> piece = {};
};

/// Points are in the picture's units, from its top left.
using Mask = std::function<Coverage(Vec2 point)>;

/// What a mask needs to know of its picture and layer.
struct MaskContext {
    Vec2 size;
    /// One pixel, in the picture's units.
    float pixel;
    /// The width over which edges fade.
    float softness;
    /// Above 0, only a band this wide along a shape's outline is covered.
    float stroke;
    std::uint32_t seed;

    /// The coverage at a signed distance from a shape's outline, negative inside.
    float cover(float distance) const {
        if (stroke > 0) distance = std::abs(distance) - stroke / 2;
        const float share = clamp01(0.5f - distance / softness);
        return softness > pixel ? glm::smoothstep(0.f, 1.f, share) : share;
    }
};

/// The mask that a layer's member describes, or an empty function when `kind` names none.
Mask readMask(std::string_view kind, const Data& data, const MaskContext& context);

/// From 0 at "from" to 1 at "to", or from 0 at "center" to 1 at "radius".
std::function<float(Vec2)> readRamp(const Data& data);

}  // namespace qv::bake
