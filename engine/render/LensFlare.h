#pragma once

#include "engine/render/QuadRenderer.h"

namespace qv {

/// A glare around the sun, which grows as the camera turns towards it. Whatever is nearer than its object hides it.
class LensFlare : public QuadRenderer {
public:
    Bounds bounds() const override;
    void appendQuads(const Viewpoint& viewpoint, std::vector<QuadVertex>& vertices) const override;

    void onWake() override;

    TexturePtr texture;
    Color color = kWhite;
    /// Its width over its distance.
    float size = 0.5f;
};

}  // namespace qv
