#pragma once

#include "engine/core/Component.h"

namespace qv {

/// The start scene: holds the screen in landscape, settles who this device is, then hands over to the menu.
class GameStart : public Component {
public:
    /// Makes the device identifier the player's user id. It is generated once for an installation.
    static void InitPlayerId();
    static void LoadMain();

    void onWake() override;
    void onStart() override;
};

}  // namespace qv
