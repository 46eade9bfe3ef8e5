/*
 * Lets a seeded random player loose on the game for the given number of seconds and returns its
 * report as JSON. The player advances the game through the callback it is handed.
 */
#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "tools/drive/Driver.h"
#include "tools/drive/RandomPlayer.h"

namespace qv {

Driver::Json Driver::wander(const Json& command) {
    const double seconds = command.at("seconds");
    const bool paced = command.value("paced", false);
    const auto start = std::chrono::steady_clock::now();
    long frames = 0;
    RandomPlayer player(command.value("seed", std::uint64_t{1}), [&] {
        runFrames(1);
        // Each deadline counts from the start, not from the previous frame, so one slow frame adds
        // no lasting delay: the following sleeps shorten or return at once.
        if (paced) std::this_thread::sleep_until(start + std::chrono::duration<double>(++frames * kFrameSeconds));
    });
    const RandomPlayer::Report report = player.play(seconds);
    // The digest goes out as 16 hex digits, 255 as "00000000000000ff", since many JSON readers
    // would round a large 64-bit number.
    return {{"seconds", report.seconds},
            {"faults", report.faults},
            {"battles", report.battles},
            {"onlineBattles", report.onlineBattles},
            {"left", report.left},
            {"presses", report.presses},
            {"clicks", report.clicks},
            {"quits", report.quits},
            {"views", report.views},
            {"states", report.states},
            {"maps", report.maps},
            {"modes", report.modes},
            {"longestDeath", report.longestDeath},
            {"digest", fmt::format("{:016x}", report.digest)}};
}

}  // namespace qv
