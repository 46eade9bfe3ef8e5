#pragma once

#include <string_view>

#include "engine/core/Fields.h"

namespace qv {

/// What a collider is made of, which chooses impact effects and footsteps. `None` asks for neither.
enum class Surface { None, Concrete, Metal, Wood, Sand, Dirt, Grass, Water, Glass, Flesh };

EnumNames<Surface> fieldNames(Surface);
/// As it is spelt above.
std::string_view nameOf(Surface surface);

}  // namespace qv
