#pragma once

#include "tools/bake/model/Solid.h"

/// The primitives of the geometry language that buildings and landscapes are made of; see docs/maps.md.
namespace qv::bake::architecture {

Solid wall(const Data& line, const Data& part, Detail detail);
/// The frames around the holes that a wall on the same line would have.
Solid frames(const Data& line, const Data& part, Detail detail);
Solid stairs(const Data& size, const Data& part, Detail detail);
Solid terrain(const Data& extent, const Data& part, Detail detail);

}  // namespace qv::bake::architecture
