/*
 * Tells each surface beneath the group's children which level it belongs to, and turns a distance
 * into a level.
 */
#include "engine/render/LodGroup.h"

#include "engine/core/Fields.h"
#include "engine/render/SurfaceRenderer.h"

namespace qv {

QV_COMPONENT(LodGroup, Component) {
    fields.add("distances", &LodGroup::distances);
}

void LodGroup::onWake() {
    // Two distances make three levels, unless there are fewer children.
    levelCount_ = std::min(static_cast<int>(distances.size()) + 1, object().childCount());
    for (int level = 0; level < levelCount_; ++level) {
        for (auto* renderer : object().childAt(level)->getAllInChildren<SurfaceRenderer>(Inactive::Include)) {
            renderer->lodGroup = this;
            renderer->lodLevel = level;
        }
    }
}

int LodGroup::levelAt(float distance) const {
    // The distances must ascend. With 10 and 30, a distance of 10 is level 0, 11 is level 1 and 40
    // is level 2.
    const auto level = std::ranges::lower_bound(distances, distance) - distances.begin();
    return std::min(static_cast<int>(level), lastLevel());
}

}  // namespace qv
