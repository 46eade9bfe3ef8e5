#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/render/Running.h"

namespace qv {

/// Lets water mirror the scene in the level plane through its object, and not only the sky.
class PlanarReflection : public Listed<PlanarReflection, Component> {
public:
    LayerMask layers = kAllLayers;
};

}  // namespace qv
