#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qv {

/// A ball that the hero kicks by walking up to it, at most once a second.
class Football : public Component {
public:
    void onUpdate() override;

private:
    double kickTime_ = -kInfinity;
};

}  // namespace qv
