/*
 * Turns the object by a fixed angle on each update.
 */
#include "game/battle/TestRot.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(TestRot, Component) {
    fields.add("angle", &TestRot::angle);
}

void TestRot::onUpdate() {
    // Normalized each time, since rounding in repeated products would slowly pull the quaternion
    // off unit length.
    object().setLocalRotation(glm::normalize(object().localRotation() * aroundAxis(kUp, angle)));
}

}  // namespace qv
