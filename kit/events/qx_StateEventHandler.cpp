/*
 * Keeps the names of the states that are on in a list without duplicates, and sends
 * `statesChanged` after the list has been updated, only when a state really flips.
 */
#include "kit/events/qx_StateEventHandler.h"

#include <algorithm>

namespace qv {

void qx_StateEventHandler::setState(std::string_view name, bool on) {
    if (on == inState(name)) return;
    if (on) {
        activeStates_.emplace_back(name);
    } else {
        std::erase(activeStates_, name);
    }
    statesChanged.send();
}

bool qx_StateEventHandler::inState(std::string_view name) const {
    return std::ranges::find(activeStates_, name) != activeStates_.end();
}

// The callbacks keep the pointer `name`, not a copy of the text, so it must outlive the bindings,
// as a string literal does.
void qx_StateEventHandler::bindState(Activity& activity, const char* name) {
    activity.started.bind(this, [this, name] { setState(name, true); });
    activity.stopped.bind(this, [this, name] { setState(name, false); });
}

}  // namespace qv
