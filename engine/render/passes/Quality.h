#pragma once

namespace qv {

/// What one quality level draws.
struct Quality {
    /// Of the figures' shadow map; 0 for no such shadows.
    int shadowPixels;
    /// Half the width in metres of the ground that it covers.
    float shadowReach;
    /// Scales the distances of levels of detail.
    float detail;
    bool gloss;
    bool pointLights;
};

inline constexpr Quality kQualities[] = {
    {0, 0, 0.5f, false, false},   {256, 10, 0.65f, false, false}, {768, 18, 0.8f, true, false},
    {1024, 20, 0.9f, true, true}, {1024, 24, 1, true, true},
};

}  // namespace qv
