#pragma once

#include <array>
#include <vector>

#include "engine/render/ProbeGrid.h"
#include "engine/render/gl/ViewBlock.h"

namespace qv {

class Light;

/// The same gamma of 2 that the shaders use.
inline Vec3 toLinear(Color color) {
    return Vec3(color.vec() * color.vec());
}

/// The scene's light and air as they are in one frame.
class Lighting {
public:
    /// The point lights on one surface, as its shader takes them.
    struct PointLights {
        std::array<Vec4, 2> places{};
        std::array<Vec3, 2> colors{};
        int count = 0;

        /// Whether any of them adds light to a point within `bounds`.
        bool reach(const Bounds& bounds) const;
    };

    Lighting();

    /// With everything filled in that does not depend on the camera.
    const gl::ViewBlock& block() const { return block_; }
    bool hasSun() const { return block_.sunLight != kZero; }

    Probe probeAt(Vec3 point) const;
    /// What the colour of smoke at a point is multiplied by.
    Vec3 shadeAt(Vec3 point) const;
    PointLights pointLightsOn(const Bounds& bounds) const;

private:
    void gatherPointLights();

    gl::ViewBlock block_;
    Probe openSky_;
    /// The brightest on screen first.
    std::vector<const Light*> pointLights_;
};

}  // namespace qv
