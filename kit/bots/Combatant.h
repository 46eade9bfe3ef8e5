#pragma once

#include <vector>

#include "engine/core/SceneObject.h"

namespace qv {
class CapsuleCollider;
class Damageable;
}  // namespace qv

namespace qv::Vireon {

/// Someone whom bots can see, hear and fight, while it runs: another bot or a player. Its object's origin is at its
/// feet. A subclass that overrides a callback calls this class's too.
class Combatant : public Component {
public:
    static const std::vector<Combatant*>& all();

    int myTeamID = 1;

    /// Alive and on another team.
    bool isEnemyOf(const Combatant& other) const;
    Vec3 head() const;
    Vec3 chest() const;
    Vec3 velocity() const { return velocity_; }

    /// Call it for each shot: enemies within earshot come to look.
    virtual void makeNoise();
    double lastNoiseTime() const { return lastNoiseTime_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    float height() const;

    Handle<CapsuleCollider> capsule_;
    Handle<Damageable> damageable_;
    Vec3 lastPosition_ = kZero;
    Vec3 velocity_ = kZero;
    double lastNoiseTime_ = -kInfinity;
};

}  // namespace qv::Vireon
