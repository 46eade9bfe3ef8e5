#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace qv {

class SceneObject;

enum class PathKind { Straight = 0, Curved = 1 };

/// One-call animations of an object's pose in the world. Each ends with its object; `done` may be empty.
class TweenUtil {
public:
    using Action = std::function<void()>;

    /// These two move at constant speed.
    static void moveTo(SceneObject& object, Vec3 position, float seconds, Action done = {});
    static void movePath(SceneObject& object, std::vector<Vec3> points, PathKind kind, float seconds, Action done = {});

    static void rotateTo(SceneObject& object, Vec3 eulerAngles, float seconds, Action done = {});
    static void lookTo(SceneObject& object, Vec3 point, float seconds, Action done = {});
    static void scaleTo(SceneObject& object, Vec3 scale, float seconds, Action done = {});
};

}  // namespace qv
