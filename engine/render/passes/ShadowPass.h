#pragma once

#include "engine/render/gl/Device.h"
#include "engine/render/passes/Quality.h"
#include "engine/render/passes/Shapes.h"
#include "engine/render/passes/View.h"

namespace qv {

/// Where figures and other loose things shade the ground ahead of a camera.
struct FigureShadows {
    /// Null when there are none.
    TexturePtr map;
    Mat4 projection{1};
    /// The height that the map's heights count from.
    float floor = 0;
};

/// Whether a renderer is one of those that cast such shadows. The others receive them.
bool castsFigureShadow(const SurfaceRenderer& renderer);

/// Draws all the casters as the sun sees them, at their least detail and in one draw.
class ShadowPass {
public:
    explicit ShadowPass(gl::Device& device) : device_(device) {}

    FigureShadows draw(const View& view, Vec3 toSun, const Quality& quality);

private:
    void gatherCasters(const View& view, const FigureShadows& shadows, Vec3 toSun);

    gl::Device& device_;
    TexturePtr map_;
    Shapes casters_;
};

}  // namespace qv
