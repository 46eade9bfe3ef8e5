/*
 * Reads or writes a view's state through the same `field` calls, depending on whether `decoder_`
 * is set, so both ends must list the same fields in the same order with the same steps. Floats
 * travel as whole numbers of steps.
 */
#include "net/wire/StateStream.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/quaternion_geometric.hpp>

namespace qv::net {
namespace {

constexpr std::int32_t kMostSteps = 1 << 20;
// A part of 1 becomes 8191 steps, which with the sign bit still fits two bytes.
constexpr float kRotationStep = 1.0f / 8191;

}  // namespace

void StateStream::field(std::int32_t& value) {
    if (decoder_) {
        (*decoder_)(value);
    } else {
        encoder_(value);
    }
}

void StateStream::field(float& value, float step) {
    if (decoder_) {
        std::int32_t steps = 0;
        (*decoder_)(steps);
        if (steps < -kMostSteps || steps > kMostSteps) throw ProtocolError("state out of range");
        value = static_cast<float>(steps) * step;
    } else {
        // With a step of 0.01, 1.234 travels as 123 and returns as 1.23; NaN and infinity become
        // 0.
        const float steps = std::isfinite(value) ? std::clamp<float>(value / step, -kMostSteps, kMostSteps) : 0;
        encoder_(static_cast<std::int32_t>(std::lround(steps)));
    }
}

void StateStream::field(glm::vec2& value, float step) {
    for (int axis = 0; axis < 2; ++axis) field(value[axis], step);
}

void StateStream::field(glm::vec3& value, float step) {
    for (int axis = 0; axis < 3; ++axis) field(value[axis], step);
}

void StateStream::field(glm::quat& value) {
    for (int part = 0; part < 4; ++part) field(value[part], kRotationStep);
    // Rounding each part alone changes the length slightly.
    if (decoder_) value = glm::normalize(value);
}

void StateStream::end() const {
    if (decoder_) decoder_->expectEnd();
}

}  // namespace qv::net
