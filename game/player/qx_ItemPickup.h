#pragma once

#include "kit/inventory/ItemPickup.h"

namespace qv {

/// A pick-up that acts when the local player comes near: ammunition is taken at once, a weapon opens the prompt.
class qx_ItemPickup : public ItemPickup {
public:
    /// Asks the master of an online match for this weapon.
    void tryWeaponPickup();

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

    /// The game's time when it was last enabled: it is offered only once it has lain a while since.
    double activeTime = 0;

protected:
    void onTaken(SceneObject& recipient) override;

private:
    void closePrompt() const;
};

}  // namespace qv
