/*
 * Sends log lines to one spdlog logger and counts the errors among them.
 */
#include "engine/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <atomic>

namespace qv::log {
namespace {

// Atomic because any thread may log.
std::atomic<int> errors = 0;

spdlog::logger& logger() {
    // Never destroyed, so that the destructors of other statics can still log.
    static spdlog::logger* const instance = [] {
        // The `_mt` sink locks around each write, so lines from several threads do not mix.
        auto* made = new spdlog::logger("", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        made->set_pattern("%T.%e %l: %v");
        return made;
    }();
    return *instance;
}

}  // namespace

void write(Level level, std::string_view text) {
    // Indexed by `Level`, so the order must match that enumeration.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    if (level == Level::Error) ++errors;
    logger().log(kLevels[static_cast<int>(level)], spdlog::string_view_t(text.data(), text.size()));
}

int errorCount() {
    return errors;
}

}  // namespace qv::log
