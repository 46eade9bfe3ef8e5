#pragma once

#include <string>

#include "engine/core/Component.h"

namespace qv {

/// Shows the device's memory, processors, frame rate and screen density in the top left corner.
class DebugLog : public Component {
public:
    void onUpdate() override;
    void onGui() override;

private:
    std::string report_;
    double lastCalculateTime_ = 0;
};

}  // namespace qv
