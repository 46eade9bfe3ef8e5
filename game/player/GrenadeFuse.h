#pragma once

#include "engine/core/Template.h"

namespace qv {

/// Sets off a thrown grenade or a rocket: its blast goes off where it lies once the fuse has burnt down, or at the
/// first thing that its flight meets, and the one who fired it is to blame for whatever the blast does.
class GrenadeFuse : public Component {
public:
    void Detonate();
    void Detonate(Vec3 position);

    void onWake() override;
    void onStart() override;
    void onPhysicsStep() override;

    const Template* blast = nullptr;
    /// From the throw.
    float seconds = 2.5f;
    bool onImpact = false;

private:
    void glanceOffBodies(Vec3 from, Vec3 to);

    Handle<SceneObject> thrower_;
    Vec3 lastPosition_ = kZero;
    Vec3 heading_ = kZero;
    bool spent_ = false;
};

}  // namespace qv
