#pragma once

#include <string>

#include "kit/events/RigComponent.h"

namespace qv {

/// The local player's pain on screen: a red flash at every hit, stronger the harder it was, and none while spawn
/// protection turns the hits away; blood over the view in a zombie game, and a dark red veil while the player is dead.
/// The builds that show no gore draw neither blood nor the veil.
class qx_PainHUD : public RigComponent {
public:
    /// Whether this build may show blood.
    static bool showsGore();

    /// Blood over the view for so long, at a strength from 0 to 1.
    void playBloodHit(float seconds, float strength);
    /// How many times blood has been thrown on the view.
    int bloodHits() const { return bloodHits_; }
    /// How strong the red flash is now, from 0 to 1.
    float flash() const { return flash_; }

    void onUpdate() override;
    void onGui() override;

    std::string FlashTexture;
    std::string BloodTexture;
    std::string DeathTexture;
    Color FlashColor{0.8f, 0.05f, 0.02f, 1};
    Color DeathColor{0.35f, 0, 0, 0.75f};
    /// How much of the flash one point of damage brings, and how fast the flash fades, per second.
    float FlashPerDamage = 0.25f;
    float FlashFadeSpeed = 1.5f;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;

private:
    void UpdateDeathTexture() const;

    float flash_ = 0;
    float blood_ = 0;
    float bloodFade_ = 0;
    int bloodHits_ = 0;
};

}  // namespace qv
