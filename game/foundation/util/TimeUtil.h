#pragma once

#include <string>

namespace qv {

/// Durations as the player reads them. Fractions are dropped and negative times count as 0.
class TimeUtil {
public:
    /// "05", "01:05", "1:00:05"
    static std::string GetFormattedTime(float seconds);
    /// "00:05", "01:05", "01:00:05"
    static std::string GetFormattedTime2(float seconds);
    /// Seconds since 1970.
    static double getCurrLocalTime();
};

}  // namespace qv
