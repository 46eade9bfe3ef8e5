#pragma once

#include "kit/effects/SoundSet.h"
#include "kit/events/RigComponent.h"

namespace qv {

struct qx_DamageInfo;

/// The local player's own sounds, heard in his head: a footstep a stride by the surface underfoot, a jump, a landing
/// (or the thud of one that hurts), a rung of the ladder and a cry of pain. Nothing is heard while the player is
/// dead, in the air or still, nor while the game stands paused. Another player's avatar has none of this.
class qx_FootstepManager : public RigComponent {
public:
    void onPhysicsStep() override;
    void onUpdate() override;

    /// In metres between footsteps, and their volume, by the gait. A volume of 0 keeps the gait silent.
    float walkStride = 2;
    float runStride = 2.6f;
    float crouchStride = 1.3f;
    float walkVolume = 0.7f;
    float runVolume = 0.9f;
    float crouchVolume = 0.3f;
    /// In metres of climbing between the sounds of the ladder.
    float rungSpacing = 0.3f;
    /// A fall shorter than this many metres lands without a sound.
    float quietFall = 0.4f;

    SoundSet JumpSound;
    SoundSet LandSound;
    SoundSet FallDamageSound;
    SoundSet LadderSound;
    SoundSet HurtSound;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;
    /// Every sound goes through here.
    virtual void play(const SoundSet& sounds, float volume);

private:
    bool hushed() const;
    void stepAlong(float seconds);
    void climbAlong();
    void playFootstep(float volume);
    void onFallImpact(float impact);
    void onDamageShown(const qx_DamageInfo& hit);
    void sayHowItLanded(float health);

    /// The distance walked since the last footstep, and climbed since the last rung.
    float strideTravelled_ = 0;
    float rungTravelled_ = 0;
    float lastClimbHeight_ = 0;
    bool climbing_ = false;
    /// The impact of a landing whose sound waits for the fall's damage to have been dealt; negative for none.
    float pendingImpact_ = -1;
    /// The health at the last frame, against which a loss shows.
    float lastHealth_ = 0;
    double lastFallHitTime_ = -1e9;
    double nextHurtTime_ = 0;
};

}  // namespace qv
