#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Running.h"

namespace qv {

/// The sun, which shines along its object's forward axis, or a light at a point. A surface takes the two point lights
/// that matter most to it.
class Light : public Listed<Light, Component> {
public:
    enum class Type { Directional, Point };

    /// The first running directional light; null when there is none.
    static const Light* sun();

    Type type = Type::Point;
    Color color = kWhite;
    float intensity = 1;
    float range = 6;
};

}  // namespace qv
