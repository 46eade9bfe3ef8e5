#pragma once

#include "tools/bake/map/MapGeometry.h"
#include "tools/bake/model/ModelFile.h"

namespace qv::bake {

/// A baked map as the game loads it: a mesh for each layer, colliders, the sun, the sky, probes and the navigation
/// area. `name` is the model's resource path, beneath which its "Light" and "Probes" pictures lie.
ModelFile mapModel(const MapGeometry& map, const Data& source, const std::string& name);

}  // namespace qv::bake
