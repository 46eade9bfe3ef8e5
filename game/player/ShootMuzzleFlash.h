#pragma once

#include "engine/core/SceneObject.h"

namespace qv {

class Light;

/// A muzzle flash that leaves a puff of smoke: each shot plays its particles, lights the scene at half strength and
/// lets the light fade over a few frames; the smoke stays shown from the first shot until the weapon is put away.
/// Its light stays only on a desktop at graphics quality Low or above.
class ShootMuzzleFlash : public Component {
public:
    /// Strength lost per frame at 60 frames a second.
    static constexpr float kFadeSpeed = 0.075f;
    static constexpr float kShotStrength = 0.5f;

    void Shoot() { ShootInternal(false); }
    void ShootInternal(bool showMesh);

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    float m_FadeSpeed = kFadeSpeed;
    /// Its alpha is the flash's strength, 0 at rest.
    Color m_Color{1, 1, 1, 0};
    Handle<Light> m_Light;
    float m_LightIntensity = 0;
    Handle<SceneObject> shootSmoke;
};

}  // namespace qv
