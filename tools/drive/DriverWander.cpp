#include <fmt/format.h>

#include "tools/drive/Driver.h"
#include "tools/drive/RandomPlayer.h"

namespace qv {

Driver::Json Driver::wander(const Json& command) {
    const double seconds = command.at("seconds");
    RandomPlayer player(command.value("seed", std::uint64_t{1}), [this] { runFrames(1); });
    const RandomPlayer::Report report = player.play(seconds);
    return {{"seconds", report.seconds}, {"faults", report.faults},
            {"battles", report.battles}, {"left", report.left},
            {"presses", report.presses}, {"clicks", report.clicks},
            {"quits", report.quits},     {"digest", fmt::format("{:016x}", report.digest)}};
}

}  // namespace qv
