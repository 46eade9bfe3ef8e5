#pragma once

#include <string>
#include <vector>

#include "kit/events/RigComponent.h"

namespace qv {

class Camera;

/// The scope of a weapon. While the player zooms through a strong one, its image takes the place of the weapon and
/// the HUD; a weak one only adds a small aiming image. Disabled, it keeps what it shows until it runs again; a weapon
/// put away or gone takes its picture down with it.
class WeaponZoom : public RigComponent {
public:
    /// Whether a scope's image is up.
    static inline bool IsZoom = false;

    /// Each weapon of a rig may carry a scope; the option panel and the end of a battle switch them all.
    static void enableAll(SceneObject& rig, bool enable);

    /// Shows or hides the weapon's renderers.
    void Hiding(bool show);
    void SaveScale();

    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    void onDisable() override;
    void onDestroy() override;

    std::string CrosshairImg;
    std::string CrosshairZoom;
    Handle<Camera> FPSCamera;
    float ThresholdFOV = 45;

private:
    void raise();
    void lower();

    std::vector<Handle<SceneObject>> rendererObjects_;
    bool gathered_ = false;
    /// This scope hid its weapon for its picture, and has not shown it again.
    bool hidWeapon_ = false;
};

}  // namespace qv
