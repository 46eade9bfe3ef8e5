#pragma once

#include "tools/bake/map/Lighting.h"
#include "tools/bake/map/Patch.h"

namespace qv::bake {

/// The picture of a baked map for menus and the loading screen, from the place that the source's `card` names.
/// It follows the renderer's light, haze and tone curve.
Picture drawMapCard(const Data& source, const std::vector<Patch>& patches, const Lighting& lighting,
                    const Picture& lightMap);

}  // namespace qv::bake
