#pragma once

#include "engine/core/SceneObject.h"

namespace qv {

/// A spent case that a shot throws out. It goes after its life time.
class Shell : public Component {
public:
    void onStart() override;

    float LifeTime = 3;
};

}  // namespace qv
