#pragma once

#include "engine/navigation/CrowdMember.h"
#include "engine/navigation/Navigation.h"

namespace qv {

/// Walks its object along paths, feet on the ground, keeping clear of other agents and of obstacles. It never leaves
/// the mesh. Setting the object's position places it anew; that, and ceasing to run, make it forget its path.
class NavAgent : public CrowdMember {
public:
    float speed = 3.5f;
    float acceleration = 20;
    /// Degrees a second at which it turns to face the way it goes; 0 leaves the turning to others.
    float turnSpeed = 360;
    /// Sidesteps others before it meets them, which is too dear for a horde. Without it agents only jostle.
    bool looksAhead = false;

    /// Heads for the nearest point that it can reach; false when there is none.
    bool setDestination(Vec3 destination);
    /// The path must start where it stands.
    void follow(const NavPath& path);
    void resetPath();

    /// Along the next few corners and straight from there; 0 without a path.
    float remainingDistance() const { return remaining_; }
    Vec3 velocity() const { return velocity_; }

    void onDisable() override;

private:
    void beforeCrowdStep(Crowd& crowd, dtCrowdAgent& native) override;
    void afterCrowdStep(Crowd& crowd, dtCrowdAgent& native) override;

    void catchUpWithObject(const Crowd& crowd, dtCrowdAgent& native);
    float groundHeight(const Crowd& crowd, Vec3 onMesh);

    bool hasPath_ = false;
    float remaining_ = 0;
    Vec3 velocity_ = kZero;
    std::optional<Vec3> placedAt_;
    /// Where the ground was last measured, and how far above the mesh it lay there.
    Vec3 measuredAt_{kInfinity};
    float groundOffset_ = 0;
};

}  // namespace qv
