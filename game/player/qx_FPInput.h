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

private:
    /// Carries out a slot key's choice now, or as soon as the weapon change under way lets it.
    void requestWeapon(int choice);
    /// A choice made while the hands were busy changing weapons (at the start of a battle, the first one is raised);
    /// 0 while there is none.
    int pendingChoice_ = 0;
};

}  // namespace qv
