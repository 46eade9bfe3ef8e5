#pragma once

#include "engine/core/Component.h"

namespace qv {

/// On any camera that draws to the screen: smears the world, but not the held weapon, as the view turns.
class MotionBlur : public Component {};

}  // namespace qv
