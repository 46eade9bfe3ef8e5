#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qv {

/// A ball that the hero kicks by walking up to it, at most once a second. Online every player kicks it.
class Football : public Component {
public:
    void onUpdate() override;

private:
    /// Whether the kicker stands close enough with nothing in between, and where he touches it.
    bool reaches(const SceneObject& kicker, Vec3& contact) const;

    double kickTime_ = -kInfinity;
};

}  // namespace qv
