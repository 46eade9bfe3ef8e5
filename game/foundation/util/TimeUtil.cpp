/*
 * Splits a duration into hours, minutes and seconds and formats them with or without leading empty
 * parts. The wall clock is read separately.
 */
#include "game/foundation/util/TimeUtil.h"

#include <fmt/format.h>

#include <chrono>

namespace qv {
namespace {

// Breaks 3665.9 into 1 hour, 1 minute and 5 seconds. Hours are not wrapped into days.
struct Parts {
    explicit Parts(float time) {
        const long whole = time > 0 ? static_cast<long>(time) : 0;
        hours = whole / 3600;
        minutes = whole / 60 % 60;
        seconds = whole % 60;
    }

    long hours;
    long minutes;
    long seconds;
};

}  // namespace

std::string TimeUtil::GetFormattedTime(float seconds) {
    const Parts time(seconds);
    if (time.hours > 0) return fmt::format("{}:{:02}:{:02}", time.hours, time.minutes, time.seconds);
    // Hours are 0 here, so the call yields the plain "mm:ss" form.
    return time.minutes > 0 ? GetFormattedTime2(seconds) : fmt::format("{:02}", time.seconds);
}

std::string TimeUtil::GetFormattedTime2(float seconds) {
    const Parts time(seconds);
    if (time.hours > 0) return fmt::format("{:02}:{:02}:{:02}", time.hours, time.minutes, time.seconds);
    return fmt::format("{:02}:{:02}", time.minutes, time.seconds);
}

double TimeUtil::getCurrLocalTime() {
    // Counts from the UTC epoch with no time zone applied, and can jump when the system clock is
    // set.
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace qv
