#include "kit/effects/qx_FootstepManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "kit/damage/qx_DamageInfo.h"
#include "kit/effects/SurfaceEffects.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "kit/movement/qx_Controller.h"

namespace qv {

QV_COMPONENT(qx_FootstepManager, RigComponent) {
    fields.add("walkStride", &qx_FootstepManager::walkStride)
        .add("runStride", &qx_FootstepManager::runStride)
        .add("crouchStride", &qx_FootstepManager::crouchStride)
        .add("walkVolume", &qx_FootstepManager::walkVolume)
        .add("runVolume", &qx_FootstepManager::runVolume)
        .add("crouchVolume", &qx_FootstepManager::crouchVolume)
        .add("rungSpacing", &qx_FootstepManager::rungSpacing)
        .add("quietFall", &qx_FootstepManager::quietFall)
        .add("JumpSound", &qx_FootstepManager::JumpSound)
        .add("LandSound", &qx_FootstepManager::LandSound)
        .add("FallDamageSound", &qx_FootstepManager::FallDamageSound)
        .add("LadderSound", &qx_FootstepManager::LadderSound)
        .add("HurtSound", &qx_FootstepManager::HurtSound);
}

namespace {

/// Slower than this, the feet shuffle without a sound.
constexpr float kLeastStepSpeed = 0.6f;
/// Setting off, the stride counts as this share done already, so that the first footstep comes soon.
constexpr float kFirstStepShare = 0.6f;
/// How far above and below the feet the ground is looked for.
constexpr float kGroundProbe = 0.15f;
/// Online the master deals a fall's damage a little after the landing: a loss of health this soon after a fall that
/// hurt is the fall's own, and no cause for a cry.
constexpr float kFallHitSeconds = 1;
/// Fire and gas hurt at every frame; the cries come no closer than this.
constexpr float kLeastHurtGap = 0.4f;
/// The landing's volume grows with the fall up to this impact.
constexpr float kLoudestImpact = 0.3f;
constexpr float kSoftestLanding = 0.45f;

}  // namespace

void qx_FootstepManager::bindEvents(qx_PlayerEventHandler& player) {
    player.Jump.started.bind(this, [this] {
        if (!Player().Dead.active()) play(JumpSound, 1);
    });
    player.FallImpact.bind(this, &qx_FootstepManager::onFallImpact);
    if (auto* local = dynamic_cast<qx_FPPlayerEventHandler*>(&player)) {
        local->HUDDamageFlash.bind(this, &qx_FootstepManager::onDamageShown);
    }
    lastHealth_ = player.Health.get();
}

void qx_FootstepManager::play(const SoundSet& sounds, float volume) {
    if (sounds.empty() || volume <= 0) return;
    SoundSet voiced = sounds;
    voiced.volume *= volume;
    voiced.play();
}

bool qx_FootstepManager::hushed() const {
    const qx_PlayerEventHandler& player = Player();
    if (Time::delta() <= 0 || player.Dead.active() || player.OutOfControl.active()) return true;
    const auto* local = dynamic_cast<const qx_FPPlayerEventHandler*>(&player);
    return local && local->Pause.get();
}

void qx_FootstepManager::onPhysicsStep() {
    if (hushed()) {
        strideTravelled_ = walkStride * kFirstStepShare;
        climbing_ = false;
        return;
    }
    climbAlong();
    stepAlong(Time::delta());
}

/// A footstep each stride that the feet cover on the ground.
void qx_FootstepManager::stepAlong(float seconds) {
    const qx_PlayerEventHandler& player = Player();
    const float speed = glm::length(flattened(player.Velocity.get()));
    if (climbing_ || !player.Grounded.get() || speed < kLeastStepSpeed) {
        strideTravelled_ = std::min(strideTravelled_, walkStride * kFirstStepShare);
        return;
    }
    const bool crouching = player.Crouch.active();
    const bool running = !crouching && player.Run.active();
    const float stride = crouching ? crouchStride : running ? runStride : walkStride;
    const float volume = crouching ? crouchVolume : running ? runVolume : walkVolume;
    strideTravelled_ += speed * seconds;
    if (stride <= 0 || strideTravelled_ < stride) return;
    strideTravelled_ = std::fmod(strideTravelled_, stride);
    playFootstep(volume);
}

void qx_FootstepManager::playFootstep(float volume) {
    const SceneObject& walker = Player().object();
    const QueryFilter filter = QueryFilter(qx_Layer::Scenery).without(&walker);
    const auto ground = physics::castRay({walker.position() + kUp * kGroundProbe, -kUp}, 2 * kGroundProbe, filter);
    if (ground) play(SurfaceEffects::footstepSounds(ground->collider->surface), volume);
}

/// A rung for each stretch of the ladder climbed; hanging still is silent.
void qx_FootstepManager::climbAlong() {
    const qx_PlayerEventHandler& player = Player();
    const float height = player.Position.get().y;
    if (!player.Climb.active()) {
        climbing_ = false;
        return;
    }
    if (!std::exchange(climbing_, true)) {
        rungTravelled_ = 0;
        lastClimbHeight_ = height;
    }
    rungTravelled_ += std::abs(height - lastClimbHeight_);
    lastClimbHeight_ = height;
    if (rungSpacing <= 0 || rungTravelled_ < rungSpacing) return;
    rungTravelled_ = std::fmod(rungTravelled_, rungSpacing);
    play(LadderSound, 1);
}

/// Whether the landing hurt is known only once the damage handler has heard of it too, which may be later in the same
/// message; the sound waits for the frame.
void qx_FootstepManager::onFallImpact(float impact) {
    if (Player().Dead.active() || impact < quietFall * qx_Controller::kImpactPerMetre) return;
    pendingImpact_ = std::max(pendingImpact_, impact);
}

void qx_FootstepManager::onDamageShown(const qx_DamageInfo& hit) {
    if (hit.Type == DamageType::Fall && hit.Damage > 0) lastFallHitTime_ = Time::now();
}

void qx_FootstepManager::sayHowItLanded(float health) {
    const float impact = std::exchange(pendingImpact_, -1.f);
    if (impact < 0) return;
    // Online a client hears of the damage from the master; the damage handler has shown it the hit all the same.
    const bool fallHit = Time::now() - lastFallHitTime_ < kFallHitSeconds;
    const bool hurt = health < lastHealth_ || (fallHit && !qx_Gameplay::IsMaster());
    if (hurt && !FallDamageSound.empty()) {
        play(FallDamageSound, 1);
    } else {
        play(LandSound, kSoftestLanding + (1 - kSoftestLanding) * std::min(1.f, impact / kLoudestImpact));
    }
}

void qx_FootstepManager::onUpdate() {
    const qx_PlayerEventHandler& player = Player();
    const float health = player.Health.get();
    const bool landing = pendingImpact_ >= 0;
    if (!player.Dead.active()) sayHowItLanded(health);
    pendingImpact_ = -1;
    const bool fromFall = landing || Time::now() - lastFallHitTime_ < kFallHitSeconds;
    if (health < lastHealth_ && health > 0 && !fromFall && !hushed() && Time::now() >= nextHurtTime_) {
        play(HurtSound, 1);
        nextHurtTime_ = Time::now() + kLeastHurtGap;
    }
    lastHealth_ = health;
}

}  // namespace qv
