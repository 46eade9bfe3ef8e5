#pragma once

#include <functional>

#include "engine/physics/Physics.h"
#include "kit/damage/Tenths.h"
#include "kit/effects/SoundSet.h"

namespace qv::Vireon {

/// A bot's bullet. It flies straight along its object's forward axis, slowly enough to be seen, and stops at the first
/// thing in its way. Whom that hurts is for the subclass to say.
class Bullet : public Component {
public:
    float speed = 130;
    float range = 120;
    /// On a rigid body, in newton seconds.
    float impulse = 2;
    /// Played where it passes close by a player.
    SoundSet whizz;

    Tenths damage;
    /// The bot that fired it.
    Handle<SceneObject> m_Source;

    /// Told of each bullet as it leaves the gun, and as it strikes (with the place it left) before it does its harm.
    /// Unset in play; whoever watches a battle from outside may set them.
    static inline std::function<void(const Bullet&)> onLeave;
    static inline std::function<void(const Bullet&, Vec3 origin, const RayHit&)> onStrike;

    void onUpdate() override;

protected:
    virtual void ApplyDamage(const RayHit& hit) = 0;
    /// Shows the impact and pushes what was struck.
    void strike(const RayHit& hit) const;

private:
    void whizzPast(const Ray& flight, float length);

    Vec3 origin_ = kZero;
    float flown_ = 0;
    bool whizzed_ = false;
};

}  // namespace qv::Vireon
