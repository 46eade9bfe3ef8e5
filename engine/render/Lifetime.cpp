/*
 * Schedules the destruction of the component's object when it wakes, `seconds` ahead.
 */
#include "engine/render/Lifetime.h"

#include "engine/core/Fields.h"
#include "engine/core/Timer.h"

namespace qv {

QV_COMPONENT(Lifetime, Component) {
    fields.add("seconds", &Lifetime::seconds);
}

void Lifetime::onWake() {
    after(seconds, this, [this] { object().destroy(); });
}

}  // namespace qv
