#pragma once

#include <vector>

#include "engine/core/Data.h"

namespace qv::bake {

/// A baked light. It fades to nothing at its range.
struct Lamp {
    Vec3 position;
    Vec3 color;
    float range;
    /// Shines only this way, with a soft edge; all round when zero.
    Vec3 direction;

    /// What arrives at a surface that faces the lamp, with nothing between.
    Vec3 lightAt(Vec3 point) const;
};

/// A map's sources of light. Colours are linear, and 1 is the light under which a surface shows its albedo.
struct Lighting {
    Vec3 toSun = kUp;
    Vec3 sun = kZero;
    Vec3 sky = kZero;
    /// Reaches every open place from all sides, so that no room is black.
    Vec3 fill = kZero;
    std::vector<Lamp> lamps;

    /// From a map's `sun`, `skyLight` and `fill`.
    static Lighting read(const Data& source);
    /// From a part's `lamp`, and the part's place.
    void addLamp(const Data& lamp, const Mat4& transform);
};

/// Light is stored in pictures as the square root of a quarter of it.
inline Vec3 encodeLight(Vec3 light) {
    return glm::sqrt(light / 4.f);
}

inline Vec3 decodeLight(Vec3 stored) {
    return stored * stored * 4.f;
}

}  // namespace qv::bake
