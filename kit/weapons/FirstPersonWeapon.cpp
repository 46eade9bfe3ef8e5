/*
 * Shows the local player's weapon as a view model of its own, made at wake, and moves it with four
 * springs. Two springs hold the pose and follow a rest value that changes with raising, lowering
 * and stride; the other two carry recoil, landings and head impacts. Each late update moves the
 * springs, returns a finished clip to idle and writes the sum of pose and kick to the model.
 * Without a view model, as on another player's avatar, that update does nothing and model() falls
 * back to the third person one.
 */
#include "kit/weapons/FirstPersonWeapon.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "kit/events/qx_Layer.h"
#include "kit/weapons/Shooter.h"

namespace qv {

QV_COMPONENT(FirstPersonWeapon, qx_Weapon) {
    fields.add("viewLook", &FirstPersonWeapon::viewLook)
        .add("PositionOffset", &FirstPersonWeapon::PositionOffset)
        .add("rotationOffset", &FirstPersonWeapon::rotationOffset)
        .add("looseness", &FirstPersonWeapon::looseness)
        .add("idleClip", &FirstPersonWeapon::idleClip)
        .add("fireClip", &FirstPersonWeapon::fireClip)
        .add("wieldSound", &FirstPersonWeapon::wieldSound);
}

namespace {

/// Where a lowered weapon hangs, below and turned from its pose.
constexpr Vec3 kLoweredDrop{0, -0.3f, -0.05f};
constexpr Vec3 kLoweredTurn{40, 0, 0};
/// Degrees of lag for each degree that the view turns in a frame.
constexpr float kSway = 0.6f;
/// Metres of bob, sideways and up, at full stride; and the length of a step.
constexpr Vec2 kBob{0.008f, 0.012f};
constexpr float kStepLength = 1.9f;
constexpr float kFullStrideSpeed = 4;
/// A landing's dip, in metres for each unit of impact.
constexpr float kLandingDip = 0.04f;
constexpr float kHeadImpactTurn = 2;
constexpr float kWieldFade = 0.05f;
constexpr float kFireFade = 0;

void setLayerAll(SceneObject& object, int layer) {
    object.visit([layer](SceneObject& part) { part.setLayer(layer); });
}

}  // namespace

void FirstPersonWeapon::onWake() {
    qx_Weapon::onWake();
    if (!viewLook || !Player().IsLocalPlayer) return;
    SceneObject& made = instantiate(*viewLook, &object());
    // Shooter::view passes over a camera whose mask is this layer alone, so the model's layer and
    // that test belong together.
    setLayerAll(made, qx_Layer::Weapon);
    viewModel_ = made;
    // Value and rest start equal, in the lowered pose, so the springs have no distance to close
    // until the weapon is raised.
    position_.rest = position_.value = PositionOffset + kLoweredDrop;
    rotation_.rest = rotation_.value = rotationOffset + kLoweredTurn;
}

void FirstPersonWeapon::onStart() {
    if (auto* shooter = object().get<Shooter>())
        shooter->released.bind(this, [this] {
            // The clip hangs on the release, not on the trigger: with a ProjectileSpawnDelay it
            // starts when the projectile leaves.
            if (!fireClip.empty()) playClip(fireClip, kFireFade);
        });
}

SceneObject* FirstPersonWeapon::model() {
    return viewModel_ ? viewModel_.get() : thirdPersonModel();
}

ClipPlayer* FirstPersonWeapon::animation() const {
    return viewModel_ ? viewModel_->getInChildren<ClipPlayer>(Inactive::Include) : nullptr;
}

Camera* FirstPersonWeapon::weaponCamera() const {
    SceneObject* eye = Player().object().findDescendant("WeaponCamera");
    return eye ? eye->get<Camera>() : nullptr;
}

void FirstPersonWeapon::playClip(const std::string& clip, float fadeSeconds) {
    ClipPlayer* player = animation();
    if (!player || !player->hasClip(clip)) return;
    player->restart(clip, fadeSeconds);
    lastClip_ = clip;
    // Only the latest clip is tracked; a shot during the wield clip replaces both the name and the
    // end time.
    clipEnd_ = Time::now() + player->length(clip);
}

void FirstPersonWeapon::returnToIdle() {
    if (lastClip_.empty() || Time::now() < clipEnd_) return;
    ClipPlayer* player = animation();
    // If something else has taken over from the clip in the meantime, it is left to play. Clearing
    // the name below makes this happen once for each clip.
    if (player && player->isPlaying(lastClip_) && player->hasClip(idleClip)) player->crossFade(idleClip);
    lastClip_.clear();
}

void FirstPersonWeapon::wield(bool raised) {
    qx_Weapon::wield(raised);
    // Lowering needs no more here, because aimSprings reads wielded() and moves the rest values
    // down.
    if (!raised) return;
    // It comes up from below, however far it had gone down when it was put away.
    position_.value = PositionOffset + kLoweredDrop;
    rotation_.value = rotationOffset + kLoweredTurn;
    // Speed left over from the lowering would otherwise carry on into the raise.
    position_.velocity = rotation_.velocity = kZero;
    playClip("Wield", kWieldFade);
    if (viewModel_) wieldSound.play();
}

void FirstPersonWeapon::kick(Vec3 metres, Vec3 degrees) {
    kickPosition_.kick(metres);
    kickRotation_.kick(degrees);
}

void FirstPersonWeapon::bindEvents(qx_PlayerEventHandler& player) {
    player.FallImpact.bind(this, [this](float impact) { kickPosition_.kick(kUp * -impact * kLandingDip); });
    player.HeadImpact.bind(this, [this](float impact) { kickRotation_.kick({0, 0, impact * kHeadImpactTurn}); });
}

void FirstPersonWeapon::aimSprings() {
    const float seconds = Time::delta();
    const bool raised = wielded();
    const Vec3 velocity = Player().Velocity.get();
    const float stride = std::min(1.f, glm::length(flattened(velocity)) / kFullStrideSpeed);
    // The phase grows with distance, not time: 1.9 metres add π. Over two steps the sine swings
    // once to each side, while the absolute cosine dips once a step.
    bobPhase_ += glm::length(flattened(velocity)) * seconds * kPi / kStepLength;
    const Vec3 bob{std::sin(bobPhase_) * kBob.x, -std::abs(std::cos(bobPhase_)) * kBob.y, 0};

    // The bob grows with speed up to 4 and stays level beyond; a speed of 2 gives half of it. A
    // lowered weapon does not bob.
    position_.rest = PositionOffset + (raised ? bob * stride * looseness : kLoweredDrop);
    rotation_.rest = rotationOffset + (raised ? kZero : kLoweredTurn);
    if (auto* local = dynamic_cast<qx_FPPlayerEventHandler*>(&Player())) {
        const Vec2 look = local->InputSmoothLook.get();
        // The sway shifts the value and not the rest, so the spring pulls the weapon back once the
        // view stops turning. A turn of 5 degrees shifts it by 3 at a looseness of 1.
        rotation_.value += Vec3(-look.y, -look.x, look.x) * kSway * looseness;
    }
    for (Spring* spring : {&position_, &rotation_, &kickPosition_, &kickRotation_}) spring->advance(seconds);
}

void FirstPersonWeapon::onLateUpdate() {
    if (!viewModel_) return;
    aimSprings();
    returnToIdle();
    viewModel_->setLocalPose(position_.value + kickPosition_.value, fromEuler(rotation_.value + kickRotation_.value));
}

}  // namespace qv
