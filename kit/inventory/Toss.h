#pragma once

#include "engine/core/SceneObject.h"

namespace qv {

/// Marks a dropped object and flies it, in an arc, to where it will rest.
class Toss : public Component {
public:
    void launch(Vec3 target, float yaw);
    bool landed() const { return landed_; }
    /// Where it lies, or will once it has landed.
    Vec3 restingPosition() const { return landed_ ? object().position() : target_; }
    float restingYaw() const;

    void onUpdate() override;

    float seconds = 0.5f;
    /// How far above the straight way the arc rises at its middle.
    float height = 0.8f;

private:
    Vec3 start_ = kZero;
    Vec3 target_ = kZero;
    Quat startRotation_ = kNoRotation;
    Quat targetRotation_ = kNoRotation;
    double launchTime_ = 0;
    bool landed_ = true;
};

}  // namespace qv
