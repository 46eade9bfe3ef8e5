#pragma once

#include "engine/core/Component.h"

namespace qv {

/// Saves the main camera's view into the data folder when K is released.
class CaptureScreen : public Component {
public:
    /// Logs where the picture went, or why it could not be written.
    static void captureCamera();

    void onUpdate() override;
};

}  // namespace qv
