#pragma once

#include <array>

#include "engine/assets/Texture.h"
#include "engine/core/Component.h"
#include "engine/render/Running.h"

namespace qv {

/// The baked light at one point.
struct Probe {
    /// Linear, on faces turned to +x, -x, +y, -y, +z and -z.
    std::array<Vec3, 6> faces{};
    float sunVisibility = 1;
};

/// A map's baked light at the points of a grid; it lights whatever has no light map.
class ProbeGrid : public Listed<ProbeGrid, Component> {
public:
    /// Blends the probes around a point, leaving out those that are buried.
    Probe sample(Vec3 point) const;

    TexturePtr image;
    Vec3 origin = kZero;
    Vec3 spacing = kOne;
    Vec3 counts = kOne;

    void onWake() override;

private:
    /// Decoded when the first frame is drawn.
    mutable Bitmap pixels_;
};

}  // namespace qv
