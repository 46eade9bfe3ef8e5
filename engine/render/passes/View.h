#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/QuadRenderer.h"

namespace qv {

class SurfaceRenderer;

/// One way of looking at the scene: a camera's, or its mirror image.
struct View {
    View(const Camera& camera, float aspect, float detail);

    /// As seen in a level mirror at that height, with whatever lies below it cut away.
    View mirroredAt(float height) const;

    /// As `Clusters::appendFacing` takes it.
    Vec4 eye() const;
    /// Whether a renderer is on one of its layers and, if it is a level of detail, the one for its distance.
    bool shows(const SurfaceRenderer& renderer) const;

    const Camera* camera;
    LayerMask layers;
    Viewpoint viewpoint;
    Mat4 worldToView;
    Mat4 projection;
    Mat4 viewProjection;
    /// From clip space to directions in the world.
    Mat4 clipToRay;
    Frustum frustum;
    /// Turns a distance into one that levels of detail go by.
    float lodScale;
    bool mirrored = false;
};

}  // namespace qv
