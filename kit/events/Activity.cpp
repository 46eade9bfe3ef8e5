/*
 * Starts and stops an activity: the Try methods check state, time and permissions, then leave the
 * change to the force methods, which set the state before sending the message.
 */
#include "kit/events/Activity.h"

namespace qv {

bool Activity::TryStart() {
    if (active_ || Time::now() < nextAllowedStartTime || !canStart.granted()) return false;
    forceStart();
    return true;
}

bool Activity::TryStop() {
    if (!active_ || Time::now() < nextAllowedStopTime_ || !canStop.granted()) return false;
    forceStop();
    return true;
}

void Activity::forceStart() {
    active_ = true;
    nextAllowedStopTime_ = Time::now() + minDuration;
    started.send();

    autoStop_.cancel();
    // A start handler may already have stopped the activity; then no timer is set.
    if (active_ && autoDuration > 0) autoStop_ = after(autoDuration, this, [this] { forceStop(); });
}

void Activity::forceStop() {
    if (!active_) return;
    active_ = false;
    autoStop_.cancel();
    nextAllowedStartTime = Time::now() + minPause;
    stopped.send();
}

}  // namespace qv
