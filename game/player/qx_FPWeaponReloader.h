#pragma once

#include <string>

#include "kit/events/qx_Timer.h"
#include "kit/weapons/Reloader.h"

namespace qv {

class FirstPersonWeapon;

/// Shows a reload in the local player's hands. A shotgun loads shell by shell, and its owner may break off to fire.
class qx_FPWeaponReloader : public Reloader {
public:
    /// Ends a running reload without the refill; shells that are already in stay in.
    void cancelReload();

    std::string AnimationReload;
    bool isPlayReload = false;

protected:
    void OnStart_Reload() override;
    void OnStop_Reload() override;

private:
    FirstPersonWeapon& FPWeapon() const;
    void startShotgunReload();
    void startShells();
    void scheduleShell(int left);
    void shotGunReloadInsert();
    void shotGunReloadEnd();

    /// The shells that are still to be inserted.
    int reloadAmmo_ = 0;
    qx_Timer nextStep_;
    qx_Timer endStep_;
};

}  // namespace qv
