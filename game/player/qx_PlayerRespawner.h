#pragma once

#include "kit/spawning/Respawner.h"

namespace qv {

/// Brings a player back, with the loadout in single player, unless the match has ended in the meantime.
class qx_PlayerRespawner : public Respawner {
public:
    void onWake() override;

protected:
    void Reset(const Placement& placement) override;
};

}  // namespace qv
