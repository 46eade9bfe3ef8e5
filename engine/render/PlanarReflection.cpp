/*
 * Registers the component, with its layer mask as the one named field.
 */
#include "engine/render/PlanarReflection.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(PlanarReflection, Component) {
    fields.add("layers", &PlanarReflection::layers);
}

}  // namespace qv
