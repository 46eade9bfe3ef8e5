#pragma once

#include "engine/core/Time.h"

namespace qv {

/// The time pause: the game stands still at time scale 0, and goes on at the scale that it had before.
class qx_TimeUtility {
public:
    static bool paused() { return paused_ && Time::scale() == 0; }

    static void setPaused(bool pause) {
        if (pause == paused()) return;
        if (pause) resumeScale_ = Time::scale();
        Time::setScale(pause ? 0 : resumeScale_);
        paused_ = pause;
    }

private:
    static inline bool paused_ = false;
    static inline float resumeScale_ = 1;
};

}  // namespace qv
