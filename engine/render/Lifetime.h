#pragma once

#include "engine/core/Component.h"

namespace qv {

/// Destroys its object some seconds after it woke, so that a one-off effect cleans up after itself.
class Lifetime : public Component {
public:
    void onWake() override;

    float seconds = 1;
};

}  // namespace qv
