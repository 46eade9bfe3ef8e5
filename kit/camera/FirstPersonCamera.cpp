/*
 * Keeps the aim in yaw_ and pitch_ and lays passing motion over it with springs. onUpdate() takes
 * the look input, feeds recoil into the aim, turns the player's object and advances the springs;
 * onLateUpdate() then places the eyes from the results. Yaw goes to the player's object, while
 * pitch, roll and shaking stay on the camera's own. Impacts reported by the event handler only
 * kick a spring or raise shake_, so several at once blend and die away without changing the aim.
 */
#include "kit/camera/FirstPersonCamera.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "kit/events/qx_Layer.h"
#include "kit/input/TouchLookPad.h"
#include "kit/movement/FirstPersonController.h"

namespace qv {

QV_COMPONENT(FirstPersonCamera, RigComponent) {
    fields.add("PositionOffset", &FirstPersonCamera::PositionOffset)
        .add("roll", &FirstPersonCamera::roll)
        .add("RenderingFieldOfView", &FirstPersonCamera::RenderingFieldOfView)
        .add("RotationPitchLimit", &FirstPersonCamera::RotationPitchLimit)
        .add("RotationYawLimit", &FirstPersonCamera::RotationYawLimit)
        .add("bob", &FirstPersonCamera::bob)
        .add("stepLength", &FirstPersonCamera::stepLength)
        .add("lastingRecoilShare", &FirstPersonCamera::lastingRecoilShare);
}

namespace {

/// How quickly the lasting share of a recoil is taken into the aim.
constexpr float kRecoilEasing = 20;
/// So long after the last shot of a burst the aim begins to come back down, and how quickly it then does.
constexpr float kRecoilRestSeconds = 0.3f;
constexpr float kRecoilReturnEasing = 4;
/// How quickly the eyes catch up with the feet after a step up or down.
constexpr float kStairEasing = 14;
/// The most that the eyes trail the feet.
constexpr float kLongestLag = 0.35f;
constexpr float kStrideEasing = 8;
/// How far a landing of impact 1 drops the eyes, and tips the view.
constexpr float kLandingDip = 0.25f;
constexpr float kLandingTipDegrees = 6;
constexpr float kStompDip = 0.15f;
constexpr float kHeadImpactDegrees = 5;
constexpr float kBombShakeDegrees = 3;
/// A bomb's shake dies away over this long.
constexpr float kBombShakeSeconds = 1.2f;
constexpr float kQuakeDegrees = 2;
constexpr float kLongestSight = 1000;

// Takes off one turn at most, which is enough for an angle that was in range before a turn of less
// than 360.
float wrapped(float degrees) {
    if (degrees < -360) degrees += 360;
    if (degrees > 360) degrees -= 360;
    return degrees;
}

// Takes the bounds in either order, since std::clamp needs the lower one first and the pitch
// limits are written with the higher one first.
float clampBetween(float value, float a, float b) {
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

/// An angle from a rotation, in (-180, 180].
float signedAngle(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

// With a share of 0.35, a pitch kick of 2 degrees puts 1.3 into the spring, which swings back by
// itself, and 0.7 into pendingRecoil_, which onUpdate() feeds into the aim. Roll has no lasting
// part.
void FirstPersonCamera::addRecoil(Vec3 degrees) {
    jolt_.kick(Vec3(-degrees.x, degrees.y, degrees.z) * (1 - lastingRecoilShare));
    pendingRecoil_ += Vec2(degrees.x, degrees.y) * lastingRecoilShare;
    sinceRecoil_ = 0;
}

void FirstPersonCamera::settleZoom() {
    zoom_.rest.x = RenderingFieldOfView;
    zoom_.snap();
    if (camera_) camera_->fieldOfView = zoom_.value.x;
}

// Starts the aim, the eye offset and the feet height from where things already are, so that the
// first frames do not swing or glide into place.
void FirstPersonCamera::onWake() {
    camera_ = object().get<Camera>();
    controller_ = object().getInParents<FirstPersonController>();
    RigComponent::onWake();
    yaw_ = signedAngle(Player().object().eulerAngles().y);
    lean_.rest = lean_.value = PositionOffset;
    zoom_.rest.x = zoom_.value.x = camera_ ? camera_->fieldOfView : RenderingFieldOfView;
    feetHeight_ = Player().object().position().y;
}

void FirstPersonCamera::bindEvents(qx_PlayerEventHandler& player) {
    player.Rotation.bind(
        this, [this] { return Vec2(pitch_, yaw_); }, [this](Vec2 rotation) { setRotation(rotation); });
    player.LookPoint.bind(this, [this] {
        const Ray sight{object().position(), object().forward()};
        // The player's own object is left out, as the ray starts inside or near it. A miss yields
        // the point 1000 m ahead, so there is a point to aim at even under open sky.
        const auto hit =
            physics::castRay(sight, kLongestSight, QueryFilter(qx_Layer::BulletBlockers).without(&Player().object()));
        return hit ? hit->point : sight.at(kLongestSight);
    });
    player.HeadImpact.bind(this,
                           [this](float impact) { jolt_.kick(Vec3(impact, impact / 2, impact) * kHeadImpactDegrees); });
    player.FallImpact.bind(this, [this](float impact) {
        // An impact above 1 dips the eyes no deeper than an impact of 1 does.
        const float strength = std::min(impact, 1.f);
        eyes_.kick(-kUp * (strength * kLandingDip));
        jolt_.kick(kRight * (strength * kLandingTipDegrees));
    });
    player.Stop.bind(this, &FirstPersonCamera::stop);
    // The camera events below exist only on this kind of handler; any other gets just the bindings
    // above.
    auto* local = dynamic_cast<qx_FPPlayerEventHandler*>(&player);
    if (!local) return;
    local->CameraLookDirection.bind(this, [this] { return object().forward(); });
    local->CameraGroundStomp.bind(this, [this](float strength) { eyes_.kick(-kUp * (strength * kStompDip)); });
    // The stronger shake wins instead of the two adding up, so shake_ stays within 0 to 1 however
    // many bombs go off.
    local->CameraBombShake.bind(this, [this](float strength) { shake_ = std::max(shake_, clamp01(strength)); });
    local->CameraEarthQuake.started.bind(this, [local] {
        // The z of the argument is the length of the quake; at zero or less the duration already
        // set stands.
        if (local->CameraEarthQuake.argument().z > 0)
            local->CameraEarthQuake.autoDuration = local->CameraEarthQuake.argument().z;
    });
}

void FirstPersonCamera::turn(float yaw, float pitch) {
    yaw_ += yaw;
    pitch_ += pitch;
    yaw_ = clampBetween(wrapped(yaw_), RotationYawLimit.x, RotationYawLimit.y);
    // The limits run opposite to pitch_, hence the signs: a limit of {60, -80} keeps pitch_
    // between -60 and 80.
    pitch_ = clampBetween(wrapped(pitch_), -RotationPitchLimit.x, -RotationPitchLimit.y);
}

void FirstPersonCamera::setRotation(Vec2 pitchAndYaw) {
    pitch_ = signedAngle(pitchAndYaw.x);
    yaw_ = pitchAndYaw.y;
    // A view set from outside owes nothing to an earlier burst, and without this it would drift as
    // the old climb was given back.
    climb_ = {0, 0};
    turn(0, 0);
    Player().object().setRotation(fromEuler({0, yaw_, 0}));
}

void FirstPersonCamera::onUpdate() {
    const float seconds = Time::delta();
    const Vec2 looked{yaw_, pitch_};
    UpdateInput();
    // Measured before recoil turns the view, so that only the player's own movement counts as
    // pulling back.
    pullAgainstClimb(Vec2(yaw_, pitch_) - looked);

    const Vec2 taken = pendingRecoil_ * approach(kRecoilEasing, seconds);
    pendingRecoil_ -= taken;
    const Vec2 unkicked{yaw_, pitch_};
    // pendingRecoil_ holds pitch then yaw, while climb_ holds yaw then pitch, so the parts swap
    // places here.
    turn(taken.y, -taken.x);
    // Only as far as the view could turn, so that no more comes back than went up.
    if (const Vec2 kicked = Vec2(yaw_, pitch_) - unkicked; std::abs(kicked.x) < 180) climb_ += kicked;
    sinceRecoil_ += seconds;
    // Each shot sets sinceRecoil_ back to 0, so the return waits for a pause in the firing.
    if (sinceRecoil_ > kRecoilRestSeconds) {
        const Vec2 back = climb_ * approach(kRecoilReturnEasing, seconds);
        climb_ -= back;
        turn(-back.x, -back.y);
    }
    TouchLookPad::viewPitch = pitch_;
    Player().object().setRotation(fromEuler({0, yaw_, 0}));

    stride();
    shake_ = std::max(0.f, shake_ - seconds / kBombShakeSeconds);
    Vec3 eyeOffset = PositionOffset;
    // Crouching from 1.8 to 1.2 m lowers the target for the eyes by 0.6 m, and lean_ eases them
    // there.
    if (controller_) eyeOffset.y -= controller_->standingHeight - Player().Height.get();
    lean_.rest = eyeOffset;
    lean_.advance(seconds);
    eyes_.advance(seconds);
    jolt_.advance(seconds);
    zoom_.rest.x = RenderingFieldOfView;
    zoom_.advance(seconds);
    if (camera_) camera_->fieldOfView = zoom_.value.x;
}

/// What the player pulls back against the climb of a burst is not given back again when the burst ends.
void FirstPersonCamera::pullAgainstClimb(Vec2 turned) {
    for (int axis = 0; axis < 2; ++axis) {
        // Turning along with the climb leaves it as it is. Against a climb of 3 degrees, pulling
        // back 2 leaves 1 to return, and pulling back 5 leaves 0, never a climb the other way.
        if (turned[axis] * climb_[axis] >= 0) continue;
        const float left = std::max(0.f, std::abs(climb_[axis]) - std::abs(turned[axis]));
        climb_[axis] = std::copysign(left, climb_[axis]);
    }
}

void FirstPersonCamera::onLateUpdate() {
    pose();
}

// Drops all passing motion at once, and takes the feet height afresh so that the eyes do not glide
// after a body that was moved. The aim and the zoom stay.
void FirstPersonCamera::stop() {
    eyes_.snap();
    jolt_.snap();
    lean_.snap();
    pendingRecoil_ = {0, 0};
    climb_ = {0, 0};
    shake_ = 0;
    strideWeight_ = 0;
    feetHeight_ = Player().object().position().y;
}

/// Two steps make one sway from side to side; each step dips the eyes.
void FirstPersonCamera::stride() {
    const float seconds = Time::delta();
    const qx_PlayerEventHandler& player = Player();
    const float pace = glm::length(flattened(player.Velocity.get()));
    const bool grounded = player.Grounded.get();
    const float fullPace = controller_ ? std::max(controller_->speed, 0.1f) : 4.4f;
    // The bob fades in with the pace and out in the air, instead of switching on and off. The
    // floor of 0.1 on fullPace keeps this from dividing by zero.
    strideWeight_ = blend(strideWeight_, grounded ? clamp01(pace / fullPace) : 0.f, approach(kStrideEasing, seconds));
    if (!grounded || stepLength <= 0) return;
    const float before = stridePhase_;
    // One step is half of stepLength and adds kPi to the phase: at 1.9, a footfall comes every
    // 0.95 m.
    stridePhase_ += kPi * pace * seconds / (stepLength / 2);
    if (std::floor(stridePhase_ / kPi) > std::floor(before / kPi)) footfall.send();
    // Keeps the phase small, so that it stays precise over a long battle.
    if (stridePhase_ > 64 * kPi) stridePhase_ -= 64 * kPi;
}

// Changes feetHeight_ by the frame's time, so it must run just once a frame.
Vec3 FirstPersonCamera::followFeet() {
    const qx_PlayerEventHandler& player = Player();
    Vec3 feet = controller_ ? controller_->smoothPosition() : player.object().position();
    if (player.Grounded.get()) {
        feetHeight_ = blend(feetHeight_, feet.y, approach(kStairEasing, Time::delta()));
        feetHeight_ = std::clamp(feetHeight_, feet.y - kLongestLag, feet.y + kLongestLag);
    } else {
        // In the air the eyes follow exactly, since trailing would blunt a jump, and the easing
        // starts from the true height on landing.
        feetHeight_ = feet.y;
    }
    feet.y = feetHeight_;
    return feet;
}

// Each axis swings at its own rate, so that the shake does not look like one regular movement. A
// quake's y drives pitch, its x drives yaw and, at half strength, roll; it keeps its strength for
// as long as it is active.
Vec3 FirstPersonCamera::shakeAngles() const {
    const auto t = static_cast<float>(Time::now());
    Vec3 angles = Vec3(std::sin(t * 37), std::sin(t * 29 + 1), std::sin(t * 23 + 2)) * (shake_ * kBombShakeDegrees);
    if (const auto* local = dynamic_cast<const qx_FPPlayerEventHandler*>(&Player());
        local && local->CameraEarthQuake.active()) {
        const Vec3 quake = local->CameraEarthQuake.argument();
        angles += Vec3(std::sin(t * 31) * quake.y, std::sin(t * 27 + 0.5f) * quake.x, std::sin(t * 19) * quake.x / 2) *
                  kQuakeDegrees;
    }
    return angles;
}

void FirstPersonCamera::pose() {
    const Quat heading = fromEuler({0, yaw_, 0});
    // At a footfall the sine is 0 and the eyes are lowest, by bob.y; halfway through a step it is
    // 1 or -1, with the eyes at full height and farthest to one side.
    const Vec3 sway{bob.x * std::sin(stridePhase_), -bob.y * (1 - std::abs(std::sin(stridePhase_))), 0};
    const Vec3 offset = lean_.value + eyes_.value + sway * strideWeight_;
    // The offset turns with the heading alone, so looking up or down does not move the eyes off
    // their place.
    object().setPosition(followFeet() + heading * offset);
    const Vec3 angles = jolt_.value + shakeAngles();
    object().setRotation(heading * fromEuler({pitch_ + angles.x, angles.y, roll + angles.z}));
}

}  // namespace qv
