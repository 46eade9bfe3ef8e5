#pragma once

#include "kit/weapons/MuzzleFlash.h"

namespace qv {

/// The kit's muzzle flash, whose light stays only on a desktop at graphics quality Low or above: phones and the
/// lowest quality flash without lighting the scene.
class qx_MuzzleFlash : public MuzzleFlash {
public:
    static bool lightsUp();

protected:
    bool keepsLight() const override { return lightsUp(); }
};

}  // namespace qv
