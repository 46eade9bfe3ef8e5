#pragma once

#include "engine/core/Template.h"
#include "engine/physics/Listeners.h"
#include "kit/events/qx_Timer.h"

namespace qv {

/// A thrown grenade or a launched rocket: a body that goes off when its fuse has burnt down or, if it is so made, at
/// its first touch of anything but its thrower. What it leaves behind, a blast as a rule, is told whom to blame.
class Missile : public Component, public CollisionListener {
public:
    void explode();

    void onWake() override;
    void onStart() override;
    void onCollision(const Collision& collision) override;

    const Template* blast = nullptr;
    /// Seconds from the throw; 0 burns for ever.
    float fuse = 0;
    bool explodesOnContact = false;

private:
    Handle<SceneObject> source_;
    qx_Timer fuse_;
    bool spent_ = false;
};

}  // namespace qv
