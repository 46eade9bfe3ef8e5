#pragma once

#include "engine/core/Component.h"
#include "engine/render/Running.h"

namespace qv {

/// While it runs, every surface with "_Sway" moves.
class WindZone : public Listed<WindZone, Component> {
public:
    float strength = 1;
};

}  // namespace qv
