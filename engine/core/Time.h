#pragma once

#include <cstdint>

namespace qv {

/// The game's clock is scaled and stands still at time scale 0; the real one never does.
enum class Clock { Game, Real };

/// The clocks, in seconds since the first frame. Both move only between frames.
class Time {
public:
    static constexpr float kPhysicsStep = 1.f / 60;

    static double now(Clock clock = Clock::Game) { return clock == Clock::Game ? now_ : realNow_; }
    static double realNow() { return realNow_; }
    /// The length of this frame, or of the physics step while one runs.
    static float delta(Clock clock = Clock::Game) { return clock == Clock::Game ? delta_ : realDelta_; }
    static float realDelta() { return realDelta_; }
    static std::int64_t frame() { return frame_; }

    static float scale() { return scale_; }
    static void setScale(float scale) { scale_ = scale > 0 ? scale : 0; }

    /// How far this frame lies past the last physics step, 0 to 1; for drawing what physics moves smoothly.
    static float stepFraction() { return static_cast<float>(unstepped_ / kPhysicsStep); }

private:
    friend class World;

    static inline double now_ = 0;
    static inline double realNow_ = 0;
    static inline double unstepped_ = 0;
    static inline float delta_ = 0;
    static inline float realDelta_ = 0;
    static inline float scale_ = 1;
    static inline std::int64_t frame_ = 0;
};

}  // namespace qv
