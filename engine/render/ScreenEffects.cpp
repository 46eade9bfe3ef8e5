/*
 * Registers the strengths and the threshold of the screen effects as named fields, so that content
 * can set them.
 */
#include "engine/render/ScreenEffects.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(ScreenEffects, Component) {
    fields.add("bloomThreshold", &ScreenEffects::bloomThreshold)
        .add("bloomStrength", &ScreenEffects::bloomStrength)
        .add("sharpening", &ScreenEffects::sharpening)
        .add("vignette", &ScreenEffects::vignette);
}

}  // namespace qv
