#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <span>

#include "engine/navigation/Navigation.h"

namespace qv {

/// The ground that a person can stand on, as Recast finds it. For the sources of this folder only.
///
/// Each polygon's flags name its island, the set of polygons that can be walked between. A path looks for its goal on
/// the start's island only, so no search ever has to exhaust the mesh to learn that there is no way.
class WalkMesh {
public:
    /// As many as a crowd's agent can hold.
    static constexpr int kLongestPath = 255;

    struct Spot {
        dtPolyRef polygon = 0;
        Vec3 point = kZero;
    };

    /// An `Error` when nothing in the bounds can be walked on.
    WalkMesh(std::span<const Vec3> triangles, const Bounds& bounds);

    dtNavMesh& native() { return mesh_; }

    std::optional<Spot> locate(Vec3 position, Vec3 reach, const dtQueryFilter& filter = {}) const;
    /// Where someone at this position stands.
    std::optional<Spot> locateFeet(Vec3 position) const;
    std::optional<NavPath> findPath(Vec3 from, Vec3 to) const;
    std::optional<Vec3> randomPoint(Vec3 reachableFrom) const;
    std::optional<Vec3> walkStraight(Vec3 from, Vec3 to) const;
    std::vector<Vec3> reachableGround(Vec3 from) const;

private:
    void markIslands();
    dtQueryFilter islandOf(const Spot& spot) const;

    dtNavMesh mesh_;
    dtNavMeshQuery query_;
};

}  // namespace qv
