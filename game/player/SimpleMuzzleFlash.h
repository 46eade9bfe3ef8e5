#pragma once

#include "engine/core/Component.h"

namespace qv {

/// A one-off muzzle flash, such as a bot's, whose light is switched off where a muzzle flash may not light the scene.
class SimpleMuzzleFlash : public Component {
public:
    void onWake() override;
};

}  // namespace qv
