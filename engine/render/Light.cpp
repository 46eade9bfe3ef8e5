/*
 * Registers the light's fields with the names of its types, and looks up the sun among the running
 * lights.
 */
#include "engine/render/Light.h"

#include "engine/core/Fields.h"

namespace qv {

static EnumNames<Light::Type> fieldNames(Light::Type) {
    return {{"Directional", Light::Type::Directional}, {"Point", Light::Type::Point}};
}

QV_COMPONENT(Light, Component) {
    fields.add("type", &Light::type)
        .add("color", &Light::color)
        .add("intensity", &Light::intensity)
        .add("range", &Light::range);
}

const Light* Light::sun() {
    // Searches the list anew at each call, so no pointer to a stopped light is kept.
    const auto found = std::ranges::find(Running<Light>::all(), Type::Directional, &Light::type);
    return found == Running<Light>::all().end() ? nullptr : *found;
}

}  // namespace qv
