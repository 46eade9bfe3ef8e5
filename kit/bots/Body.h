#pragma once

#include <optional>

#include "engine/core/SceneObject.h"

namespace qv {
class Animator;
class CapsuleCollider;
class NavAgent;
}  // namespace qv

namespace qv::Vireon {

/// A bot's figure. It turns no faster than a person towards what the bot watches, or else the way it walks, and shows
/// in its animation what the bot does. Its object carries the animator, the agent, a capsule and the ragdoll.
class Body : public Component {
public:
    /// In degrees a second.
    float turnSpeed = 300;
    float crouchHeight = 1.25f;
    float footstepVolume = 0.5f;

    /// Nothing lets it look where it goes.
    void watch(std::optional<Vec3> point) { watched_ = point; }
    /// In degrees, seen from above.
    float angleTo(Vec3 point) const;
    bool crouching() const { return crouching_; }
    void setCrouching(bool crouching);
    void showShot();
    void showReload();
    /// Falls as a ragdoll, shoved at a point, and is in nobody's way from then on.
    void collapse(Vec3 impulse, Vec3 point);

    void onWake() override;
    void onUpdate() override;

private:
    void playFootstep() const;

    Handle<Animator> animator_;
    Handle<NavAgent> agent_;
    Handle<CapsuleCollider> capsule_;
    std::optional<Vec3> watched_;
    float standingHeight_ = 0;
    float pitch_ = 0;
    bool crouching_ = false;
};

}  // namespace qv::Vireon
