#pragma once

#include <string>

#include "kit/events/KitEvents.h"

namespace qv {

/// The way by which the parts of a match put a system line into this client's chat.
struct qx_MPDebug {
    static void Log(const std::string& msg) { GlobalEvents::ChatMessage.emit(msg, false); }
};

}  // namespace qv
