#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Running.h"

namespace qv {

/// A scene's sky, haze and exposure. The one that was enabled last counts.
class Atmosphere : public Listed<Atmosphere, Component> {
public:
    Color zenith = Color::hex(0x3f7fd0);
    Color horizon = Color::hex(0xc4dcee);
    Color ground = Color::hex(0xa8b4bc);
    Color fogColor = Color::hex(0xc4d6e4);
    /// Per metre.
    float fogDensity = 0.004f;
    float cloudCover = 0.45f;
    Color cloudColor = kWhite;
    float exposure = 1;
    /// The light from the sky where there are no probes.
    Color ambient = Color::hex(0xb4c0d4);
};

}  // namespace qv
