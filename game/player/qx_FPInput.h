#pragma once

#include "kit/input/FirstPersonInput.h"

namespace qv {

/// The player's input under the game's rules: no running with a minigun, the scope's field of view, and weapon keys
/// that choose by loadout slot.
class qx_FPInput : public FirstPersonInput {
public:
    /// The setting that applies to this player now: the ordinary one, the zoomed one or the scope's.
    static int sensitivityInForce(const qx_PlayerEventHandler& player);

protected:
    bool usesMouse() const override;
    void InputThrowable() override;
    void InputRun() override;
    void InputSetWeapon() override;
    void InputZoom() override;
    void setZoomDist();
};

}  // namespace qv
