#pragma once

#include "engine/core/SceneObject.h"

namespace qv {

class Light;

/// The flash at a weapon's muzzle. It rests unseen and dark; each shot plays its particles and lights it briefly.
class MuzzleFlash : public Component {
public:
    void Shoot();

    void onWake() override;
    void onUpdate() override;

    /// Seconds in which the light fades after a shot.
    float lightSeconds = 0.06f;

protected:
    /// Whether the flash keeps its light; without it the light is switched off and forgotten.
    virtual bool keepsLight() const { return true; }

private:
    Handle<Light> light_;
    float lightIntensity_ = 0;
    float glow_ = 0;
};

}  // namespace qv
