/*
 * Plays a curve into the intensity of the light beside it, restarting whenever it is enabled.
 */
#include "engine/render/LightCurve.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"

namespace qv {

QV_COMPONENT(LightCurve, Component) {
    fields.add("intensity", &LightCurve::intensity).add("seconds", &LightCurve::seconds).add("loop", &LightCurve::loop);
}

void LightCurve::onEnable() {
    light_ = object().require<Light>();
    light_->intensity = intensity.at(0);
    began_ = Time::now();
}

void LightCurve::onUpdate() {
    const auto progress = static_cast<float>((Time::now() - began_) / seconds);
    // At 2.25 lengths a loop samples the curve at 0.25. Without `loop`, the curve clamps and its
    // last key holds.
    if (light_) light_->intensity = intensity.at(loop ? glm::fract(progress) : progress);
}

}  // namespace qv
