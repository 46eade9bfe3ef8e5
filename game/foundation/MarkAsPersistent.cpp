/*
 * Marks its object only on start, not when it wakes.
 */
#include "game/foundation/MarkAsPersistent.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(MarkAsPersistent, Component) {}

void MarkAsPersistent::onStart() {
    object().keepAcrossScenes();
}

}  // namespace qv
