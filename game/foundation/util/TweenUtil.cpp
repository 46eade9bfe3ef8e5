/*
 * Starts tweens that move, turn or scale an object and can run an action afterwards. Simple
 * motions go straight to the engine's tween. A path is first turned into a list of points,
 * smoothed if curved, and then travelled by distance. Each function hands its tween to finish,
 * which attaches the optional action.
 */
#include "game/foundation/util/TweenUtil.h"

#include <glm/gtx/spline.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"

namespace qv {
namespace {

/// Straight pieces between two points of a curved path.
constexpr int kPathResolution = 10;

// An empty action is left out, so the tween never has to call one.
void finish(Tween& tween, TweenUtil::Action done) {
    if (done) tween.call(std::move(done));
}

// The curve passes through every given point. Three points give 21: the first, then ten for each
// of two spans. The list must not be empty.
std::vector<Vec3> smoothed(const std::vector<Vec3>& points) {
    const int last = static_cast<int>(points.size()) - 1;
    // Clamping repeats the first and last points, since the spline needs a neighbour on either
    // side of a span.
    const auto at = [&](int index) { return points[std::clamp(index, 0, last)]; };
    std::vector<Vec3> curve{points.front()};
    for (int span = 0; span < last; ++span) {
        for (int piece = 1; piece <= kPathResolution; ++piece) {
            const float share = static_cast<float>(piece) / kPathResolution;
            curve.push_back(glm::catmullRom(at(span - 1), at(span), at(span + 1), at(span + 2), share));
        }
    }
    return curve;
}

float lengthOf(const std::vector<Vec3>& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    return length;
}

// With pieces of length 3 and 4, a distance of 5 leaves 2 and lands halfway along the second. A
// piece of zero length never passes the test, so it is not divided by. Distances at or past the
// end give the last point.
Vec3 pointAlong(const std::vector<Vec3>& path, float distance) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float piece = glm::distance(path[i - 1], path[i]);
        if (distance < piece) return blend(path[i - 1], path[i], distance / piece);
        distance -= piece;
    }
    return path.back();
}

}  // namespace

void TweenUtil::moveTo(SceneObject& object, Vec3 position, float seconds, Action done) {
    finish(Tween(object).move(object, position, seconds, Ease::Linear), std::move(done));
}

void TweenUtil::movePath(SceneObject& object, std::vector<Vec3> points, PathKind kind, float seconds, Action done) {
    // Starting from the current position avoids a jump and ensures that the list has at least one
    // point.
    points.insert(points.begin(), object.position());
    const std::vector<Vec3> path = kind == PathKind::Curved ? smoothed(points) : points;
    // The path is copied because the callback outlives this call; the object is held by reference
    // and must live as long as the callback is used.
    const auto place = [&object, path](float distance) { object.setPosition(pointAlong(path, distance)); };
    // Animating the distance rather than an index keeps the speed even when points are unevenly
    // spaced.
    finish(Tween(object).value(0, lengthOf(path), seconds, place, Ease::Linear), std::move(done));
}

void TweenUtil::rotateTo(SceneObject& object, Vec3 eulerAngles, float seconds, Action done) {
    finish(Tween(object).rotate(object, fromEuler(eulerAngles), seconds), std::move(done));
}

void TweenUtil::lookTo(SceneObject& object, Vec3 point, float seconds, Action done) {
    // The direction is fixed at the call, so later movement of the object does not change the
    // target rotation.
    finish(Tween(object).rotate(object, lookRotation(point - object.position()), seconds), std::move(done));
}

void TweenUtil::scaleTo(SceneObject& object, Vec3 scale, float seconds, Action done) {
    finish(Tween(object).scale(object, scale, seconds), std::move(done));
}

}  // namespace qv
