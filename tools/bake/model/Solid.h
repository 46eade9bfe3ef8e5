#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Data.h"

namespace qv::bake {

enum class Detail {
    Near,
    /// Without bevels, with fewer sides and rings, and without small parts.
    Far,
};

/// The bare polygons of one primitive of the geometry language, in its own space. The cross product of a polygon's
/// first two edges points outward.
struct Solid {
    struct Point {
        Vec3 position = kZero;
        /// Where a loft's ring gives its own; absent otherwise.
        Data bone{};
        Data color{};
    };
    struct Polygon {
        std::vector<int> points;
        bool isBevel = false;
    };

    std::vector<Point> points;
    std::vector<Polygon> polygons;
    /// Whether it is shaded smoothly unless the part says otherwise.
    bool isRound = false;
};

/// The solid that a part describes; none for a part without a primitive.
std::optional<Solid> makeSolid(const Data& part, Detail detail);

/// Whether a part's member is one that `makeSolid` reads.
bool isSolidKey(std::string_view key);

/// Points along the polygon's normal, and is as long as twice its area.
Vec3 areaVector(std::span<const Vec3> polygon);

/// Cuts a flat polygon, convex or not, into triangles of its own winding.
std::vector<std::array<int, 3>> triangulate(std::span<const Vec3> polygon);

}  // namespace qv::bake
