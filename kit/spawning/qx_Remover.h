#pragma once

#include "engine/core/Component.h"

namespace qv {

/// Destroys its object `LifeTime` seconds after its start.
class qx_Remover : public Component {
public:
    void onStart() override;
    /// What is left of its life: all of it before its start.
    float secondsLeft() const;

    float LifeTime = 10;

private:
    double endTime_ = 0;
    bool started_ = false;
};

}  // namespace qv
