#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qv {

/// Shows one of its object's children by distance, the first being the most detailed.
class LodGroup : public Component {
public:
    void onWake() override;

    /// For a distance as it appears at a field of view of 60 degrees.
    int levelAt(float distance) const;
    int lastLevel() const { return levelCount_ - 1; }

    /// How far each level but the last is shown.
    std::vector<float> distances;

private:
    int levelCount_ = 1;
};

}  // namespace qv
