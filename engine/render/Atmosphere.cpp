/*
 * Registers the settings of sky, haze, clouds and light under the names by which field data refers
 * to them, so renaming one here changes the key that data must use.
 */
#include "engine/render/Atmosphere.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(Atmosphere, Component) {
    fields.add("zenith", &Atmosphere::zenith)
        .add("horizon", &Atmosphere::horizon)
        .add("ground", &Atmosphere::ground)
        .add("fogColor", &Atmosphere::fogColor)
        .add("fogDensity", &Atmosphere::fogDensity)
        .add("cloudCover", &Atmosphere::cloudCover)
        .add("cloudColor", &Atmosphere::cloudColor)
        .add("exposure", &Atmosphere::exposure)
        .add("ambient", &Atmosphere::ambient);
}

}  // namespace qv
