#pragma once

#include <vector>

#include "tools/bake/map/Lighting.h"
#include "tools/bake/map/Tracer.h"

namespace qv::bake {

/// Where a map's probes stand.
struct ProbeLattice {
    Vec3 origin;
    Vec3 spacing;
    glm::ivec3 counts;

    static ProbeLattice filling(const Bounds& area);
};

/// Computes a map's light map and probes, in the forms of docs/rendering.md.
///
/// Shadows of the sun and of lamps are traced at every texel. Sky and bounced light change slowly, so they are gathered
/// on a coarser grid, smoothed, and spread to the texels; neither step mixes points that cannot see each other, which
/// keeps daylight from seeping under walls.
class LightBaker {
public:
    /// `rayCounts` holds the rays to a point for each bounce.
    LightBaker(const std::vector<Patch>& patches, const Tracer& tracer, const Lighting& lighting, glm::ivec2 size,
               const std::vector<int>& rayCounts);

    Picture lightMap() const;
    Picture probes(const ProbeLattice& lattice) const;

private:
    /// The measuring points of one patch; a buried one has no normal.
    struct Grid {
        glm::ivec2 counts{0};
        std::vector<Patch::Point> points;
    };

    Grid exposedGrid(const Patch& patch, glm::ivec2 counts) const;
    void lightDirectly(size_t patchIndex);
    void gather(size_t patchIndex, int rayCount, Picture& result) const;
    /// The weighted mean of the values around `center`, in grid steps, that `point` can see.
    std::optional<Vec3> filter(const Grid& grid, const std::vector<Vec3>& values, const Patch::Point& point,
                               Vec2 center, float radius) const;

    float sunVisibility(Vec3 position, Vec3 across, Vec3 along) const;
    Vec3 lampLight(const Patch::Point& point, const std::vector<Lamp>& lamps) const;
    Vec3 incomingLight(const Ray& ray) const;
    Vec3 gatheredLight(const Patch::Point& point, int rayCount, float spin) const;

    const std::vector<Patch>& patches_;
    const Tracer& tracer_;
    const Lighting& lighting_;
    std::vector<Grid> fine_;
    std::vector<Grid> coarse_;
    /// Lamps, and in alpha the sun's visibility.
    Picture direct_;
    Picture indirect_;
};

}  // namespace qv::bake
