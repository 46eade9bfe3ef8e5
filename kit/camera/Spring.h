#pragma once

#include "engine/core/Math.h"

namespace qv {

/// A damped spring in three dimensions that moves alike at any frame rate.
struct Spring {
    /// In radians a second; a spring settles in about 4 / (frequency × damping) seconds.
    float frequency = 20;
    /// 1 comes to rest without overshooting; less swings.
    float damping = 0.8f;
    Vec3 rest = kZero;
    Vec3 value = kZero;
    Vec3 velocity = kZero;

    /// Knocks it so that it swings out about as far as `peak`.
    void kick(Vec3 peak) { velocity += peak * (frequency * std::exp(damping)); }

    void snap() {
        value = rest;
        velocity = kZero;
    }

    void advance(float seconds) {
        constexpr float kLongestStep = 1.f / 480;
        const int steps = static_cast<int>(std::ceil(seconds / kLongestStep));
        for (int step = 0; step < steps; ++step) {
            const float dt = seconds / static_cast<float>(steps);
            velocity += (frequency * frequency * (rest - value) - 2 * damping * frequency * velocity) * dt;
            value += velocity * dt;
        }
    }
};

}  // namespace qv
