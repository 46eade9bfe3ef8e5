/*
 * Drives a muzzle light from one value, glow_, which a shot sets to 1 and the updates bring down
 * to 0.
 */
#include "kit/weapons/MuzzleFlash.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "kit/events/KitEvents.h"

namespace qv {

QV_COMPONENT(MuzzleFlash, Component) {
    fields.add("lightSeconds", &MuzzleFlash::lightSeconds);
}

void MuzzleFlash::onWake() {
    ObjectEvents::Shoot.listen(this, [this] { Shoot(); });
    Light* light = object().getInChildren<Light>(Inactive::Include);
    if (!light) return;
    if (keepsLight()) {
        light_ = light;
        lightIntensity_ = light->intensity;
        light->intensity = 0;
    } else {
        light->setEnabled(false);
    }
}

void MuzzleFlash::Shoot() {
    ParticleSystem::playAll(object());
    glow_ = 1;
    if (light_) light_->intensity = lightIntensity_;
}

void MuzzleFlash::onUpdate() {
    if (glow_ <= 0) return;
    // With 0.06 seconds and frames of 0.015, each update takes off 0.25, so the light is out after
    // four. A time of 0 ends it at the next update, without dividing.
    glow_ = lightSeconds > 0 ? std::max(0.f, glow_ - Time::delta() / lightSeconds) : 0;
    if (light_) light_->intensity = lightIntensity_ * glow_;
}

}  // namespace qv
