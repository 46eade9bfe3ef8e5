#pragma once

#include "engine/core/Component.h"

namespace qv {

/// On the main camera: shortens how far props and trees are seen, by the graphics quality at its start.
class CameraLayerCull : public Component {
public:
    void onStart() override;
};

}  // namespace qv
