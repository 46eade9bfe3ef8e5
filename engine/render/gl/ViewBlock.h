/*
 * Holds the values that shaders share for one view, with defaults.
 */
#pragma once

#include "engine/core/Math.h"

namespace qv::gl {

/// The uniform block of content/Shaders/View.glsl. Colours are linear.
struct ViewBlock {
    Mat4 viewProjection{1};
    Mat4 shadowProjection{1};
    // From here each Vec3 and the float after it fill 16 bytes, the alignment of a vec3 in a
    // std140 block; keep them paired.
    Vec3 eye = kZero;
    float seconds = 0;
    Vec3 toSun = kUp;
    float wind = 0;
    Vec3 sunLight = kZero;
    float exposure = 1;
    Vec3 fog = kZero;
    float fogDensity = 0;
    Vec3 zenith = kZero;
    float cloudCover = 0;
    Vec3 horizon = kZero;
    float solidAlpha = 1;
    Vec3 ground = kZero;
    float shadowFloor = 0;
    Vec3 cloudColor = kZero;
    float padding = 0;
};

}  // namespace qv::gl
