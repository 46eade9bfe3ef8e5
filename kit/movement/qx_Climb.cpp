#include "kit/movement/qx_Climb.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"

namespace qv {

QV_COMPONENT(qx_Climb, Component) {
    fields.add("height", &qx_Climb::height)
        .add("width", &qx_Climb::width)
        .add("speed", &qx_Climb::speed)
        .add("rungSound", &qx_Climb::rungSound);
}

namespace {

/// How near the climbing line the feet must come to take hold, and how far below the foot they may be.
constexpr float kGrabDepth = 0.45f;
constexpr float kGrabBelow = 0.3f;
/// The widest angle between the player's heading and the wall's at which it takes hold.
constexpr float kGrabAngle = 60;
constexpr float kLeastPush = 0.1f;
/// After letting go, the same ladder cannot be taken again for this long.
constexpr float kRegrabSeconds = 0.6f;
/// How quickly a climber is drawn onto the climbing line.
constexpr float kLineEasing = 10;
constexpr float kRungSpacing = 0.3f;
/// Shoves in metres a second: over the top, and off the wall by a jump.
constexpr Vec3 kOverTheTop{0, 4.5f, 2.5f};
constexpr Vec3 kJumpOff{0, 3, -3};

}  // namespace

Vec3 qx_Climb::offsetOf(const qx_PlayerEventHandler& player) const {
    const SceneObject& foot = *object().parent();
    Vec3 line = foot.toLocalPoint(object().position()) - kForward;
    line.y = 0;
    return foot.toLocalPoint(player.Position.get()) - line;
}

bool qx_Climb::wantsToClimb(const qx_FPPlayerEventHandler& player) const {
    if (player.Dead.active() || player.Climb.active() || Time::now() < nextGrabTime_) return false;
    const Vec3 offset = offsetOf(player);
    if (std::abs(offset.x) > width / 2 || offset.y < -kGrabBelow || offset.y > height ||
        std::abs(offset.z) > kGrabDepth) {
        return false;
    }
    const Vec3 wall = flattened(object().parent()->forward());
    const Vec3 heading = flattened(player.object().forward());
    if (angleBetween(wall, heading) > kGrabAngle) return false;
    return player.InputMoveVector.get().y > kLeastPush || !player.Grounded.get();
}

void qx_Climb::onPhysicsStep() {
    if (!object().parent()) return;
    if (!climber_) {
        qx_FPPlayerEventHandler* player = qx_LocalPlayer::hub();
        if (!player || !wantsToClimb(*player) || !player->Climb.TryStart()) return;
        climber_ = player;
        lastRungHeight_ = offsetOf(*player).y;
    }
    if (!climber_->Climb.active()) {
        // Let go by something else, such as a hit: the player falls rather than taking hold again at once.
        climber_ = nullptr;
        nextGrabTime_ = Time::now() + kRegrabSeconds;
        return;
    }
    climb(*climber_);
}

/// Up and down with the input, drawn onto the climbing line, and off at either end or with a jump.
void qx_Climb::climb(qx_FPPlayerEventHandler& player) {
    const Vec3 offset = offsetOf(player);
    const float upward = player.InputClimbVector.get();
    if (player.Jump.active() && player.Jump.TryStop()) return letGo(kJumpOff);
    if (offset.y >= height && upward > 0) return letGo(kOverTheTop);
    if (offset.y <= 0 && upward < 0) return letGo(kZero);

    const float seconds = Time::delta();
    const float share = approach(kLineEasing, seconds);
    const float sideways = std::clamp(offset.x, -width / 2, width / 2) - offset.x;
    const Vec3 local{sideways * share, upward * speed * seconds, -offset.z * share};
    player.Move.send(object().parent()->rotation() * local);

    if (std::abs(offset.y - lastRungHeight_) >= kRungSpacing) {
        lastRungHeight_ = offset.y;
        if (!rungSound.empty()) rungSound.playAt(player.Position.get());
    }
}

void qx_Climb::letGo(Vec3 shove) {
    nextGrabTime_ = Time::now() + kRegrabSeconds;
    if (!climber_) return;
    qx_FPPlayerEventHandler& player = *climber_;
    climber_ = nullptr;
    player.Climb.forceStop();
    if (shove != kZero) player.ForceImpact.send(object().parent()->rotation() * shove);
}

void qx_Climb::onDisable() {
    letGo(kZero);
}

}  // namespace qv
