/*
 * Starts a repeating timer that switches the emission of the object's material between zero and
 * the set intensity.
 */
#include "game/battle/SmokeSensorAnim.h"

#include "engine/core/Fields.h"
#include "engine/core/Timer.h"
#include "engine/render/MeshRenderer.h"

namespace qv {

QV_COMPONENT(SmokeSensorAnim, Component) {
    fields.add("EmissionIntensity", &SmokeSensorAnim::EmissionIntensity)
        .add("FlashingInterval", &SmokeSensorAnim::FlashingInterval);
}

void SmokeSensorAnim::onStart() {
    diode_ = object().require<MeshRenderer>();
    every(FlashingInterval, this, [this] { DiodeFlashing(); });
}

void SmokeSensorAnim::DiodeFlashing() {
    Material& material = diode_->material();
    // The material itself holds the state, so no flag is needed: a value other than 0 counts as
    // lit and goes to 0 next.
    material.set("_EmissionIntensity", material.get<float>("_EmissionIntensity") == 0 ? EmissionIntensity : 0);
}

}  // namespace qv
