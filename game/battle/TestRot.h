#pragma once

#include "engine/core/Component.h"

namespace qv {

/// Spins its object about its own up axis.
class TestRot : public Component {
public:
    void onUpdate() override;

    /// Degrees a frame.
    float angle = 1;
};

}  // namespace qv
