#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Time.h"

namespace qv {

/// Observes scheduled work; dropping or overwriting it cancels nothing.
///
/// Timers and tasks run after the frame steps, earliest first, also while their owner's object is inactive, and never
/// inside the call that made them. They end with their owner.
class Timer {
public:
    struct Entry;

    Timer() = default;
    explicit Timer(std::weak_ptr<Entry> entry) : entry_(std::move(entry)) {}

    /// False once it has been cancelled or has fired for the last time (already inside that call).
    bool active() const;
    void cancel();

private:
    std::weak_ptr<Entry> entry_;
};

Timer after(float seconds, Owner owner, std::function<void()> action, Clock clock = Clock::Game);

/// First fires one interval from now, and at most once a frame.
Timer every(float seconds, Owner owner, std::function<void()> action, Clock clock = Clock::Game);

/// A task: called once a frame, whatever the time scale, for as long as it returns true.
Timer eachFrame(Owner owner, std::function<bool()> step);

/// The frame loop's side.
void runTimers();
void clearTimers();

}  // namespace qv
