#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Running.h"

namespace qv {

/// Outlines every mesh on its object and beneath it, also through walls.
class Highlight : public Listed<Highlight, Component> {
public:
    Color color{1, 0, 0, 1};
};

}  // namespace qv
