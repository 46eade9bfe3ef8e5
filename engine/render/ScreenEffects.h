#pragma once

#include "engine/core/Component.h"

namespace qv {

/// On any camera that draws to the screen: gives the finished 3D picture bloom, smoothed edges and sharpened detail.
class ScreenEffects : public Component {
public:
    /// The brightness on screen, 0 to 1, from which things glow.
    float bloomThreshold = 0.8f;
    float bloomStrength = 0.55f;
    float sharpening = 0.6f;
    float vignette = 0.3f;
};

}  // namespace qv
