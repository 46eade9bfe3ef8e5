/*
 * Keeps the scheduled timers in one list, which `runTimers` goes through to fire those that are
 * due. The list owns the entries and a `Timer` only refers to one weakly, so a handle may outlive
 * its timer. Cancelling just marks an entry, and the next `runTimers` drops it.
 */
#include "engine/core/Timer.h"

#include <algorithm>
#include <vector>

namespace qv {

struct Timer::Entry {
    Owner owner;
    /// Returns whether to go on.
    std::function<bool()> action;
    Clock clock;
    double due;
    float interval;
    bool repeats;
    bool ended = false;

    bool live() const { return !ended && owner.alive(); }
    double overdue() const { return Time::now(clock) - due; }

    void fire() {
        // Set before the action runs, so a one-shot timer is already inactive inside its own
        // action.
        ended = !repeats;
        // Keeps the rhythm after a small delay but does not make up for missed turns. With
        // interval 0.1 and due 1.0, firing at 1.05 gives 1.1, and firing at 1.5 gives 1.5.
        due = std::max(due + interval, Time::now(clock));
        owner.run([this] {
            if (!action()) ended = true;
        });
    }
};

namespace {

/// Keeps a delay of a whole number of frames from slipping by one through rounding.
constexpr double kTolerance = 1e-6;

std::vector<std::shared_ptr<Timer::Entry>> entries;

Timer schedule(Owner owner, std::function<bool()> action, Clock clock, float seconds, bool repeats) {
    const double now = Time::now(clock);
    const float interval = seconds > 0 ? seconds : 0;
    return Timer(entries.emplace_back(std::make_shared<Timer::Entry>(
        Timer::Entry{std::move(owner), std::move(action), clock, now + interval, interval, repeats})));
}

std::function<bool()> goingOn(std::function<void()> action) {
    return [action = std::move(action)] {
        action();
        return true;
    };
}

}  // namespace

bool Timer::active() const {
    const auto entry = entry_.lock();
    return entry && entry->live();
}

void Timer::cancel() {
    if (const auto entry = entry_.lock()) entry->ended = true;
}

Timer after(float seconds, Owner owner, std::function<void()> action, Clock clock) {
    return schedule(std::move(owner), goingOn(std::move(action)), clock, seconds, false);
}

Timer every(float seconds, Owner owner, std::function<void()> action, Clock clock) {
    return schedule(std::move(owner), goingOn(std::move(action)), clock, seconds, true);
}

Timer eachFrame(Owner owner, std::function<bool()> step) {
    return schedule(std::move(owner), std::move(step), Clock::Real, 0, true);
}

void runTimers() {
    std::vector<std::shared_ptr<Timer::Entry>> due;
    for (const auto& entry : entries) {
        // With interval 0 a repeating timer is due again at once, and would otherwise fire on a
        // clock that stands still.
        const bool paused = entry->repeats && entry->clock == Clock::Game && Time::delta() == 0;
        if (!paused && entry->overdue() >= -kTolerance) due.push_back(entry);
    }
    // The most overdue fire first, and ties keep the order of scheduling.
    std::ranges::stable_sort(due, std::greater{}, [](const auto& entry) { return entry->overdue(); });

    for (const auto& entry : due) {
        // Checked again, since an earlier action may have cancelled this timer or destroyed its
        // owner.
        if (entry->live()) entry->fire();
    }
    std::erase_if(entries, [](const auto& entry) { return !entry->live(); });
}

void clearTimers() {
    // `entries` is already empty when the old ones are destroyed, so a destructor that schedules a
    // timer meets a valid list.
    std::exchange(entries, {});
}

}  // namespace qv
