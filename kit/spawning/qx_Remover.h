#pragma once

#include "engine/core/Component.h"

namespace qv {

/// Destroys its object `LifeTime` seconds after its start.
class qx_Remover : public Component {
public:
    void onStart() override;

    float LifeTime = 10;
};

}  // namespace qv
