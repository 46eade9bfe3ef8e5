#pragma once

#include "game/creatures/Character.h"

namespace qv {

/// A companion: it follows its master, if it has one, shows on the minimap and cannot be killed.
class Npc : public Character {
public:
    void die() override {}

    void onWake() override;
    void onStart() override;
};

}  // namespace qv
