/*
 * Runs scripted moves as tween chains, with one callback kept for the arrival. Each public move
 * goes through begin, which cancels the old move and opens a fresh chain, then queues its steps
 * and ends in arrive. A timed move or a hop queues its turn on that same chain, so the turn comes
 * before the travel and adds to the total time. The straight move turns on a second tween instead,
 * and so travels meanwhile.
 */
#include "game/creatures/MovableComp.h"

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "game/creatures/Character.h"

namespace qv {

QV_COMPONENT(MovableComp, Component) {}

namespace {

constexpr float kHopHeight = 1.5f;
/// A hop that ends further than this above its goal settles onto it in this time.
constexpr float kSettleDistance = 0.2f;
constexpr float kSettleSeconds = 0.2f;

void showGait(const Handle<Animator>& animator, int gait) {
    if (animator) animator->setInteger(AnimationType::PARAMETERS_MOVESUBTYPE, gait);
}

}  // namespace

void MovableComp::moveTo(Vec3 targetPos, float moveSpeed, Callback onCallback, bool isForward, float lookDuration) {
    begin(std::move(onCallback));
    if (isForward) turn_ = Tween(this).rotate(object(), facing(targetPos), lookDuration);
    // A distance of 10 at speed 4 takes 2.5 seconds. The speed must be above zero.
    const float totalTime = glm::distance(object().position(), targetPos) / moveSpeed;
    move_.move(object(), targetPos, totalTime, Ease::Linear).call([this] { arrive(); });
}

void MovableComp::moveToByTime(Vec3 targetPos, float moveTime, Callback onCallback, float lookDuration,
                               Animator* animator) {
    begin(std::move(onCallback));
    turnOnTheSpot(targetPos, lookDuration, animator);
    move_.move(object(), targetPos, moveTime).call([this] { arrive(); });
}

void MovableComp::jump(Vec3 targetPos, float jumpTime, Callback onCallback, float lookDuration, Animator* animator) {
    begin(std::move(onCallback));
    turnOnTheSpot(targetPos, lookDuration, animator);
    const Vec3 startPos = object().position();
    const float minHeight = std::max(startPos.y, targetPos.y);
    const auto fly = [=, this](float progress) {
        Vec3 place = blend(startPos, targetPos, progress);
        // The bracket runs from 0 at the start to 1 halfway and back to 0. From height 2 to a goal
        // at 0 the hop goes 2, 3.5, 2, and the settling step then brings it down to 0.
        place.y = minHeight + kHopHeight * (1 - std::abs(2 * progress - 1));
        object().setPosition(place);
    };
    // A smaller drop is closed in no time, by a step of zero length.
    const float settleTime = minHeight - targetPos.y > kSettleDistance ? kSettleSeconds : 0;
    move_.value(0, 1, jumpTime, fly, Ease::Linear).move(object(), targetPos, settleTime).call([this] { arrive(); });
}

void MovableComp::stop() {
    isMove_ = false;
    onMoveEnd_ = nullptr;
    move_.stop();
    turn_.stop();
}

void MovableComp::begin(Callback onCallback) {
    // Has to come before the callback is stored, since stop clears it.
    stop();
    isMove_ = true;
    onMoveEnd_ = std::move(onCallback);
    move_ = Tween(this);
}

Quat MovableComp::facing(Vec3 targetPos) const {
    return lookRotation(targetPos - object().position());
}

void MovableComp::turnOnTheSpot(Vec3 targetPos, float lookDuration, const Handle<Animator>& animator) {
    showGait(animator, CharacterMoveSubType::NONE);
    move_.rotate(object(), facing(targetPos), lookDuration);
    move_.call([animator] { showGait(animator, CharacterMoveSubType::RUN); });
}

void MovableComp::arrive() {
    isMove_ = false;
    // The callback is moved out before it runs, because it may start the next move, and begin
    // would otherwise clear the very function being executed.
    if (const Callback callback = std::exchange(onMoveEnd_, nullptr)) callback();
}

}  // namespace qv
