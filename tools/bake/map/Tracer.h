#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tools/bake/map/Patch.h"
#include "tools/bake/model/RayScene.h"

namespace qv::bake {

/// Follows rays among a map's patches, and through the holes of their textures. Any number of threads may ask at once.
class Tracer {
public:
    struct Hit {
        const Patch* patch;
        Vertex surface;
        float distance;
        /// The ray has met a solid from within.
        bool isInside;
        bool isBack;
    };

    /// The patches must stay where they are while the tracer lives.
    Tracer(const std::vector<Patch>& patches, const std::function<bool(const Patch&)>& isIncluded);

    std::optional<Hit> trace(const Ray& ray, float reach = kInfinity) const;
    bool isBlocked(const Ray& ray, float reach = kInfinity) const;
    /// Whether the point lies inside a solid, as far as a few rays around its normal can tell.
    bool isBuried(const Patch::Point& point) const;

private:
    Mesh mesh_;
    /// Of each triangle.
    std::vector<const Patch*> owners_;
    std::optional<RayScene> scene_;
};

}  // namespace qv::bake
