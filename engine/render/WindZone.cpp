/*
 * Registers the wind's strength as the component's one named field.
 */
#include "engine/render/WindZone.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(WindZone, Component) {
    fields.add("strength", &WindZone::strength);
}

}  // namespace qv
