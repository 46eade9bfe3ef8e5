#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/events/Activity.h"

namespace qv {

/// The part of an event hub that keeps a rig's named states. While a state is on, every component of the rig that
/// has a preset of that name takes the preset's values.
class qx_StateEventHandler : public Component {
public:
    void setState(std::string_view name, bool on);
    bool inState(std::string_view name) const;

    Message<> statesChanged;

protected:
    /// Keeps the state on for as long as the activity runs.
    void bindState(Activity& activity, const char* name);

private:
    std::vector<std::string> activeStates_;
};

}  // namespace qv
