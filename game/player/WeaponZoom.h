#pragma once

#include <string>
#include <vector>

#include "kit/events/RigComponent.h"

namespace qv {

class Camera;

/// The scope of a weapon. While the player zooms through a strong one, its image takes the place of the weapon and
/// the HUD; a weak one only adds a small aiming image.
class WeaponZoom : public RigComponent {
public:
    /// Whether a scope's image is up.
    static inline bool IsZoom = false;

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
    void setScoped(bool scoped);

    std::vector<Handle<SceneObject>> rendererObjects_;
    bool gathered_ = false;
    /// This scope raised the overlay that is up.
    bool raisedOverlay_ = false;
};

}  // namespace qv
