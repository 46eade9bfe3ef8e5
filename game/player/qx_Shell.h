#pragma once

#include "kit/weapons/Shell.h"

namespace qv {

/// The kit's spent case, which goes quickly on a phone in an online match, where many players fire at once.
class qx_Shell : public Shell {
public:
    static constexpr float kCrowdedLifeTime = 0.5f;

    void onWake() override;
};

}  // namespace qv
