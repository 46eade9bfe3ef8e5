#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace qv {

class SceneObject;

enum class Ease { Linear, InQuad, OutQuad, OutCubic, InSine, InOutSine, OutBack };

/// Maps progress in [0, 1] to the eased share of the way.
float eased(Ease ease, float progress);

/// A sequence of timed changes that plays itself from the next run of the tasks on, and ends with its owner:
///
///     Tween(this, Clock::Real).scale(box, kOne, 0.2f, Ease::OutBack).wait(1).call([this] { close(); });
///
/// Each change starts from the value that its target has when its turn comes. Copies observe the same sequence.
class Tween {
public:
    /// Observes nothing.
    Tween() = default;
    explicit Tween(Owner owner, Clock clock = Clock::Game);

    Tween& move(SceneObject& object, Vec3 to, float seconds, Ease ease = Ease::OutQuad);
    Tween& rotate(SceneObject& object, Quat to, float seconds, Ease ease = Ease::OutQuad);
    Tween& scale(SceneObject& object, Vec3 to, float seconds, Ease ease = Ease::OutQuad);
    Tween& value(float from, float to, float seconds, std::function<void(float)> apply, Ease ease = Ease::OutQuad);
    Tween& wait(float seconds);
    Tween& call(std::function<void()> action);

    void stop();

private:
    struct Sequence;

    Tween& add(float seconds, Ease ease, std::function<void(float)> apply);

    std::weak_ptr<Sequence> sequence_;
};

}  // namespace qv
