#pragma once

#include "kit/movement/FirstPersonController.h"

namespace qv {

/// The local player's controller. Half a second after its start it hands the player to the battle, and it keeps the
/// battle's jump statistics.
class qx_FPController : public FirstPersonController {
public:
    void onStart() override;

protected:
    void OnStart_Jump() override;
    void onNewGround() override;

private:
    void enterBattle();
};

}  // namespace qv
