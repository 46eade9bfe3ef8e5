#pragma once

#include "game/player/qx_PlayerDamageHandler.h"

namespace qv {

class qx_FPPlayerEventHandler;

/// The local player's damage handler: every hit flashes the display, and in zombie mode jolts the view away from the
/// attacker. At death the player's hands and the statistics of the life are let go.
class qx_FPPlayerDamageHandler : public qx_PlayerDamageHandler {
public:
    using qx_PlayerDamageHandler::Damage;
    void Damage(const qx_DamageInfo& hit) override;
    void Die() override;
    void Reset() override;

    float CameraShakeFactor = 1;
    /// When blood last ran over the view.
    double hitTime = -1;

private:
    qx_FPPlayerEventHandler* FPPlayer() const;
    /// Degrees from the view to the source, about the vertical; positive to the right.
    float angleTo(const SceneObject& source) const;
};

}  // namespace qv
