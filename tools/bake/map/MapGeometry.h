#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/bake/map/Lighting.h"
#include "tools/bake/map/Patch.h"

namespace qv::bake {

/// A map's parts, sorted into what is seen, what collides and what shines.
struct MapGeometry {
    struct ColliderKind {
        std::string layer;
        std::string surface;

        auto operator<=>(const ColliderKind&) const = default;  // NOLINT(modernize-use-nullptr): a known misreading
    };

    /// Where players can be; an invisible boundary closes it.
    Bounds area;
    std::vector<Patch> patches;
    std::map<ColliderKind, Mesh> colliders;
    Lighting lighting;

    /// From an expanded source. The patches refer to `materials`.
    static MapGeometry build(const Data& source, MapMaterials& materials);
};

}  // namespace qv::bake
