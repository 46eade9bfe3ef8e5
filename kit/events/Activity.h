#pragma once

#include "engine/core/Timer.h"
#include "kit/events/Handlers.h"

namespace qv {

/// Something that a rig does for a while: running, reloading, being dead. Any component may veto its start or its
/// end, and every component may hear of both. It already has its new state when the handlers run.
class Activity : public Tracked {
public:
    bool active() const { return active_; }

    /// These succeed unless it is too early or a component objects.
    bool TryStart();
    bool TryStop();

    /// Asks nobody; a running activity starts over.
    void forceStart();
    /// Asks nobody; does nothing to an inactive activity.
    void forceStop();

    Permission canStart;
    Permission canStop;
    Message<> started;
    Message<> stopped;

    /// It stops by itself this long after its start; 0 for never. A start handler may still change it.
    float autoDuration = 0;
    float minDuration = 0;
    /// The least time from a stop to the next start.
    float minPause = 0;
    double nextAllowedStartTime = 0;

private:
    Timer autoStop_;
    double nextAllowedStopTime_ = 0;
    bool active_ = false;
};

/// An activity whose conditions and handlers read what it was started with.
template <class T>
class ActivityWith : public Activity {
public:
    const T& argument() const { return argument_; }

    bool TryStart(T argument) {
        if (active()) return false;
        argument_ = argument;
        return Activity::TryStart();
    }

    void forceStart(T argument = {}) {
        argument_ = argument;
        Activity::forceStart();
    }

private:
    T argument_{};
};

}  // namespace qv
