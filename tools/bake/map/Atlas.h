#pragma once

#include <vector>

#include "tools/bake/map/Tracer.h"

namespace qv::bake {

/// Marks the patches that are buried in solids, or turned away from every place in `area`.
void findUnseen(std::vector<Patch>& patches, const Tracer& tracer, const Bounds& area);

/// Gives each seen, lit patch its rectangle of the light map, and its vertices their places there. Texels are `spacing`
/// metres apart in `area`, and ever further beyond it. Returns the light map's size.
///
/// A patch's rim runs through the middle of its outermost texels, so filtering never reaches a neighbour and the
/// rectangles need no gaps.
glm::ivec2 packLightMap(std::vector<Patch>& patches, const Bounds& area, float spacing);

}  // namespace qv::bake
