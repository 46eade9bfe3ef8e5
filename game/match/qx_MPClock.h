#pragma once

#include "engine/core/Time.h"

namespace qv {

/// The round clock, which every client keeps in step with the master's. It goes by real time and does not pause.
class qx_MPClock {
public:
    /// A clock without a duration, as in single player, never runs out.
    static bool Running() { return duration_ == 0 || TimeLeft() > 0; }
    static float Duration() { return duration_; }
    /// Negative when overrun.
    static float TimeLeft() { return static_cast<float>(endTime_ - Time::realNow()); }

    static void Set(float duration) { Set(duration, duration); }
    static void Set(float timeLeft, float totalDuration) {
        endTime_ = Time::realNow() + timeLeft;
        duration_ = totalDuration;
    }

private:
    static inline double endTime_ = 0;
    static inline float duration_ = 0;
};

}  // namespace qv
