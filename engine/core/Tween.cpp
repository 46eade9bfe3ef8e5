/*
 * Plays timed changes laid end to end on one timeline. The builder methods go through `add`, which
 * places a change at the current length and extends it; a task then calls `Sequence::advance` once
 * a frame, which compares the clock with each change's start. The task's closure holds the
 * sequence strongly and a Tween only weakly, so adding to or stopping a tween whose sequence is
 * gone does nothing.
 */
#include "engine/core/Tween.h"

#include <optional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Timer.h"

namespace qv {
namespace {

// Dips below 0 before it rises: 0.5 gives 0.25 * (1.351 - 1.702), about -0.088.
float inBack(float t) {
    constexpr float kOvershoot = 1.70158f;
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

/// Not `blend`, which would cut off the eases that overshoot.
Vec3 between(Vec3 from, Vec3 to, float share) {
    return glm::mix(from, to, share);
}

Quat between(Quat from, Quat to, float share) {
    return glm::slerp(from, to, share);
}

template <class Value, class Getter>
std::function<void(float)> change(SceneObject& object, Getter get, void (SceneObject::*set)(Value), Value to) {
    // The start value is read on the first call and kept in the closure. A target destroyed midway
    // turns the remaining calls into no-ops.
    return [target = Handle<SceneObject>(object), from = std::optional<Value>(), get, set, to](float share) mutable {
        if (!target) return;
        if (!from) from = std::invoke(get, *target);
        std::invoke(set, *target, between(*from, to, share));
    };
}

}  // namespace

float eased(Ease ease, float progress) {
    const float t = clamp01(progress);
    const float left = 1 - t;
    // Ends on exactly 1, which the cosine eases could miss by rounding.
    if (left == 0) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - left * left;
        case Ease::OutCubic: return 1 - left * left * left;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
        // The mirror image of `inBack`: halfway gives 1 + 0.088, past the target, before it
        // settles.
        case Ease::OutBack: return 1 - inBack(left);
    }
    return t;
}

struct Tween::Sequence {
    struct Change {
        float start;
        float seconds;
        Ease ease;
        std::function<void(float)> apply;
        bool done = false;
    };

    Timer task;
    // Held by pointer because an `apply` may add changes: the vector may then reallocate, but the
    // Change being applied stays where it is.
    std::vector<std::shared_ptr<Change>> changes;
    double begun = 0;
    float length = 0;

    /// Returns whether there is more to play.
    bool advance(double now) {
        const auto time = static_cast<float>(now - begun);
        // Size and task are checked again on each turn, so changes added by an action are reached
        // and a `stop` from inside one skips the rest.
        for (std::size_t i = 0; i < changes.size() && task.active(); ++i) {
            Change& change = *changes[i];
            if (change.done || time < change.start) continue;
            // A late frame still applies the final share of 1, once. A change of 0 seconds is done
            // as soon as it starts, so the division below never sees 0.
            change.done = time >= change.start + change.seconds;
            change.apply(change.done ? 1 : eased(change.ease, (time - change.start) / change.seconds));
        }
        // Read after the loop, so that an action which adds changes keeps the task going.
        return time < length;
    }
};

Tween::Tween(Owner owner, Clock clock) {
    const auto sequence = std::make_shared<Sequence>();
    sequence->begun = Time::now(clock);
    sequence->task = eachFrame(std::move(owner), [sequence, clock] { return sequence->advance(Time::now(clock)); });
    sequence_ = sequence;
}

Tween& Tween::add(float seconds, Ease ease, std::function<void(float)> apply) {
    const auto sequence = sequence_.lock();
    if (!sequence) return *this;
    sequence->changes.push_back(
        std::make_shared<Sequence::Change>(Sequence::Change{sequence->length, seconds, ease, std::move(apply)}));
    sequence->length += seconds;
    return *this;
}

Tween& Tween::move(SceneObject& object, Vec3 to, float seconds, Ease ease) {
    return add(seconds, ease, change(object, &SceneObject::position, &SceneObject::setPosition, to));
}

Tween& Tween::rotate(SceneObject& object, Quat to, float seconds, Ease ease) {
    return add(seconds, ease, change(object, &SceneObject::rotation, &SceneObject::setRotation, to));
}

Tween& Tween::scale(SceneObject& object, Vec3 to, float seconds, Ease ease) {
    return add(seconds, ease, change(object, &SceneObject::localScale, &SceneObject::setLocalScale, to));
}

Tween& Tween::value(float from, float to, float seconds, std::function<void(float)> apply, Ease ease) {
    return add(seconds, ease, [from, to, apply = std::move(apply)](float share) { apply(glm::mix(from, to, share)); });
}

Tween& Tween::wait(float seconds) {
    return add(seconds, Ease::Linear, [](float) {});
}

Tween& Tween::call(std::function<void()> action) {
    return add(0, Ease::Linear, [action = std::move(action)](float) { action(); });
}

void Tween::stop() {
    if (const auto sequence = sequence_.lock()) sequence->task.cancel();
}

}  // namespace qv
