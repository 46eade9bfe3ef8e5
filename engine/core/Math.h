#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

/// The world is left-handed: x right, y up, z forward, in metres. Angles are in degrees unless a name says otherwise.
/// Euler angles are (pitch, yaw, roll): pitch turns the nose down, yaw runs clockwise from +z seen from above, and
/// they apply in the order roll, pitch, yaw.
namespace qv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

/// A colour as it is shown (sRGB), each channel 0 to 1, with straight alpha.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color hex(unsigned rgb, float alpha = 1) {
        return {(rgb >> 16 & 255) / 255.f, (rgb >> 8 & 255) / 255.f, (rgb & 255) / 255.f, alpha};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Vec4 vec() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

/// A rectangle; on the screen, in pixels from the top left.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Rect intersection(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// An axis-aligned box; empty until it has included a point.
struct Bounds {
    Vec3 min{kInfinity};
    Vec3 max{-kInfinity};

    bool empty() const { return min.x > max.x; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool contains(Vec3 point) const { return glm::clamp(point, min, max) == point; }
    void include(Vec3 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void include(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    Bounds transformed(const Mat4& matrix) const;
};

struct Ray {
    Vec3 origin = kZero;
    Vec3 direction = kForward;

    Vec3 at(float distance) const { return origin + direction * distance; }
};

Quat fromEuler(Vec3 degrees);
/// Each angle in [0, 360).
Vec3 toEuler(Quat rotation);
Quat aroundAxis(Vec3 axis, float degrees);
/// Turns +z onto `forward`; no rotation for a zero vector.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
/// The shortest rotation that turns one direction onto the other.
Quat rotationBetween(Vec3 from, Vec3 to);
Quat turnTowards(Quat from, Quat to, float maxDegrees);
Mat4 composeMatrix(Vec3 position, Quat rotation, Vec3 scale);

/// The heading of a direction, in (-180, 180].
float yawOf(Vec3 direction);
float angleBetween(Vec3 a, Vec3 b);
float angleBetween(Quat a, Quat b);
/// The signed shortest way from one angle to another, in [-180, 180].
float angleDelta(float from, float to);

/// Of length 1, or zero for a vector too short to have a direction.
Vec3 normalized(Vec3 vector);
Vec3 clampLength(Vec3 vector, float maxLength);
Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance);
bool isFinite(Vec3 vector);

inline Vec3 flattened(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

inline float clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

/// The blends clamp `t` to [0, 1].
template <class T>
T blend(const T& from, const T& to, float t) {
    return from + (to - from) * clamp01(t);
}
Quat blend(Quat from, Quat to, float t);
Color blend(Color from, Color to, float t);

/// The share of the remaining way to blend in `seconds`, so that an approach does not depend on the frame rate.
inline float approach(float rate, float seconds) {
    return 1 - std::exp(-rate * seconds);
}

}  // namespace qv
