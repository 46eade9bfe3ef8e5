/*
 * Computes rotations, poses, box and rectangle geometry and blends as pure functions that keep
 * nothing between calls. Degrees become radians on the way into glm and are turned back on the way
 * out. Directions are scaled by normalized, which gives kZero for a vector too short to divide by,
 * so lookRotation can test for kZero where a direction or side axis does not exist.
 */
#include "engine/core/Math.h"

namespace qv {
namespace {

constexpr float kTinyLength = 1e-6f;

// fmod keeps the sign of its input, so -90 stays -90 and then becomes 270. A tiny negative such as
// -1e-6 would round to exactly 360 when added, outside the half-open range, and so becomes 0.
float wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.f);
    if (wrapped >= 0) return wrapped;
    return wrapped + 360 < 360 ? wrapped + 360 : 0;
}

// Needs a unit vector. For kRight itself x is 1, so kUp is chosen; crossing with a nearly parallel
// axis would leave almost no length to normalise.
Vec3 anyPerpendicular(Vec3 direction) {
    return glm::normalize(glm::cross(std::abs(direction.x) < 0.9f ? kRight : kUp, direction));
}

}  // namespace

Rect Rect::intersection(const Rect& other) const {
    const Vec2 low = glm::max(min(), other.min());
    // Rectangles that do not meet give a negative extent, raised here to zero: spans 0 to 2 and 5
    // to 8 give 2 - 5 = -3, so width 0.
    const Vec2 extent = glm::max(glm::min(max(), other.max()) - low, Vec2(0));
    return {low.x, low.y, extent.x, extent.y};
}

Bounds Bounds::transformed(const Mat4& matrix) const {
    // The infinities of an empty box would add up to NaN in center().
    if (empty()) return {};
    const Vec3 middle(matrix * Vec4(center(), 1));
    const Vec3 half = size() * 0.5f;
    Vec3 reach = kZero;
    // Absolute columns give the farthest reach of any corner without transforming all eight: a
    // cube of side 2 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * half[axis];
    return {middle - reach, middle + reach};
}

Quat aroundAxis(Vec3 axis, float degrees) {
    return glm::angleAxis(glm::radians(degrees), normalized(axis));
}

Quat fromEuler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    // Quaternion products act from right to left, so roll comes first and yaw last.
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 toEuler(Quat rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 forward = axes[2];
    const float level = std::hypot(forward.x, forward.z);
    Vec3 radians(std::atan2(-forward.y, level), std::atan2(forward.x, forward.z), std::atan2(axes[0].y, axes[1].y));
    if (level < 1e-4f) {
        // Looking straight up or down, yaw and roll are one turn: give it all to yaw.
        radians.y = std::atan2(-axes[0].z, axes[0].x);
        radians.z = 0;
    }
    const Vec3 degrees = glm::degrees(radians);
    return {wrap360(degrees.x), wrap360(degrees.y), wrap360(degrees.z)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = normalized(forward);
    if (z == kZero) return kNoRotation;
    const Vec3 x = normalized(glm::cross(up, z));
    // With `up` parallel to `forward` there is no side axis to build a basis from, so the roll is
    // left to the shortest turn.
    if (x == kZero) return rotationBetween(kForward, z);
    return glm::normalize(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

Quat rotationBetween(Vec3 from, Vec3 to) {
    from = normalized(from);
    to = normalized(to);
    const float cosine = glm::dot(from, to);
    // For opposite directions both 1 + cosine and the cross product vanish, leaving no axis; any
    // perpendicular one serves for a half turn.
    if (cosine < -0.99999f) return aroundAxis(anyPerpendicular(from), 180);
    // Adding 1 to the cosine halves the angle: at 90 degrees w is 1 beside an axis of length 1,
    // which normalises to 0.707, the cosine of 45.
    return glm::normalize(Quat(1 + cosine, glm::cross(from, to)));
}

Quat turnTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    return angle <= maxDegrees ? to : blend(from, to, maxDegrees / angle);
}

Mat4 composeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

float yawOf(Vec3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

float angleBetween(Vec3 a, Vec3 b) {
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

float angleBetween(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // q and -q are the same rotation; the absolute w picks the shorter turn, at most 180 degrees.
    return glm::degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

float angleDelta(float from, float to) {
    // remainder rounds to the nearest whole turn: from 350 to 10 is -340, which becomes 20.
    return std::remainder(to - from, 360.f);
}

Vec3 normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > kTinyLength ? vector / length : kZero;
}

Vec3 clampLength(Vec3 vector, float maxLength) {
    const float length = glm::length(vector);
    return length > maxLength && length > 0 ? vector * (maxLength / length) : vector;
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance) {
    return glm::distance(from, to) <= maxDistance ? to : from + normalized(to - from) * maxDistance;
}

bool isFinite(Vec3 vector) {
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

Quat blend(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, clamp01(t)));
}

Color blend(Color from, Color to, float t) {
    const Vec4 mixed = blend(from.vec(), to.vec(), t);
    return {mixed.r, mixed.g, mixed.b, mixed.a};
}

}  // namespace qv
