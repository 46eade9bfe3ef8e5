#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace qv {

/// A way over the navigation mesh.
struct NavPath {
    /// From the start to the end; never empty.
    std::vector<Vec3> corners;
    /// False when the goal cannot be reached, and the path ends as near to it as one can get.
    bool complete = false;
    /// The mesh's polygons that it crosses.
    std::vector<std::uint32_t> polygons;

    float length() const;
};

/// Questions to the mesh of the scene's `NavArea`. Without one, or off the mesh, nothing is found.
namespace navigation {

/// The nearest walkable point, if there is one within about `radius`.
std::optional<Vec3> nearestPoint(Vec3 position, float radius);
std::optional<NavPath> findPath(Vec3 from, Vec3 to);
/// Any point that can be walked to, all ground being equally likely.
std::optional<Vec3> randomPoint(Vec3 reachableFrom);
/// Where a straight walk ends: on the ground at `to`, or at the first edge on the way.
std::optional<Vec3> walkStraight(Vec3 from, Vec3 to);
/// All the ground that can be walked to, three corners to a triangle.
std::vector<Vec3> reachableGround(Vec3 from);

/// The frame loop's side, after the frame steps: moves every agent on.
void update();

}  // namespace navigation
}  // namespace qv
