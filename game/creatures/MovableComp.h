#pragma once

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"

namespace qv {

class Animator;

/// Moves its object by script, one move at a time; a new one takes the place of the one under way. Each first turns
/// the object to its goal in `lookDuration`, and calls `onCallback`, if there is one, on arrival.
class MovableComp : public Component {
public:
    using Callback = std::function<void()>;

    /// In a straight line at a speed, turning on the way if `isForward`.
    void moveTo(Vec3 targetPos, float moveSpeed, Callback onCallback, bool isForward, float lookDuration);
    /// In a fixed time, slowing towards the end. The animator may be null.
    void moveToByTime(Vec3 targetPos, float moveTime, Callback onCallback, float lookDuration, Animator* animator);
    /// In a hop of a fixed time, from and to the higher of the two heights; then down, if the goal is lower.
    void jump(Vec3 targetPos, float jumpTime, Callback onCallback, float lookDuration, Animator* animator);
    /// Without calling back.
    void stop();

    bool isMove() const { return isMove_; }

private:
    void begin(Callback onCallback);
    Quat facing(Vec3 targetPos) const;
    /// Stands while it turns, and is shown moving from then on.
    void turnOnTheSpot(Vec3 targetPos, float lookDuration, const Handle<Animator>& animator);
    void arrive();

    bool isMove_ = false;
    Callback onMoveEnd_;
    Tween move_;
    Tween turn_;
};

}  // namespace qv
