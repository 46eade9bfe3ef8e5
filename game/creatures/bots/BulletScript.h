#pragma once

#include "kit/bots/Bullet.h"

namespace qv::Vireon {

/// A bot's bullet that spares the bot's own side and hurts the player by the difficulty.
class BulletScript : public Bullet {
public:
    void onWake() override;

protected:
    void ApplyDamage(const RayHit& hit) override;
};

}  // namespace qv::Vireon
