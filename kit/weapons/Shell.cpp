/*
 * Schedules its object's destruction, LifeTime seconds after the start.
 */
#include "kit/weapons/Shell.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(Shell, Component) {
    fields.add("LifeTime", &Shell::LifeTime);
}

void Shell::onStart() {
    object().destroy(LifeTime);
}

}  // namespace qv
