#pragma once

#include <string>

#include "kit/effects/SoundSet.h"
#include "kit/events/RigComponent.h"

namespace qv {

enum class CrosshairType { Cross = 1, Circle = 2 };

/// The local player's crosshair, which opens with movement and shots, and the marker that confirms a hit.
class qx_SimpleCrosshair : public RigComponent {
public:
    /// The local player's; null while there is none.
    static qx_SimpleCrosshair* find();
    /// Hides or shows the battle hero's crosshair, but never under a sniper's scope, which draws its own.
    static void hideUnlessSniper(bool hide);

    /// Shows or hides the cross; a sniper rifle in hand keeps it hidden, for it aims through its scope.
    void showUnlessSniper(bool shown);
    void setCrosshairType(CrosshairType type);
    void setShowHitTex(bool isShow) { showHitTex = isShow; }
    void setDefalutSpread();
    void setSpread(float spreadValue, float basicSpreadValue);
    void fireOneShot(float firingRate);
    void onHit();
    void playHitSound() const;

    void onStart() override;
    void onLateUpdate() override;
    void onGui() override;

    SoundSet hitSound;
    CrosshairType crosshairType = CrosshairType::Cross;
    /// Hides the crosshair but not the hit marker.
    bool Hide = false;
    bool HideOnFirstPersonZoom = true;
    bool HideOnDeath = true;
    bool showHitTex = true;
    float sizeMultiplier = 1;
    float aimSpread = 0;

    /// Pixels for the cross, a scale for the circle: at rest, as aimed for, and as shown.
    float basicSpread = 30;
    float spreadTemp = 0;
    float spread = 30;
    /// The hit marker's opacity, negative while it is not shown, and its side in pixels.
    float hitAlpha = -0.9f;
    float size = 32;

    std::string crosshairCircle;
    std::string crosshairFirstModeHorizontal;
    std::string crosshairFirstModeVertical;
    std::string hitTex;

private:
    void fadeHitMarker();
    void followStance();
    bool isHidden() const;
    void drawCircle(Vec2 centre) const;
    void drawCross(Vec2 centre) const;

    bool isCrouch_ = false;
    float maximumSpread_ = 100;
    /// Per second.
    float spreadReturnTime_ = 100;
};

}  // namespace qv
