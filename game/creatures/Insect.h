#pragma once

#include "game/creatures/Character.h"

namespace qv {

/// Wanders about the battlefield for the look of it, and cannot be killed.
class Insect : public Character {
public:
    void die() override {}

    void onWake() override;
    void onStart() override;
};

}  // namespace qv
