#pragma once

#include "engine/render/QuadRenderer.h"

namespace qv {

/// A flat mark across its object's forward axis, which should be the surface's normal: a hole, a scorch. Only the
/// newest few dozen are kept: a further one destroys the object of the oldest.
class Decal : public QuadRenderer {
public:
    Bounds bounds() const override;
    void appendQuads(const Viewpoint& viewpoint, std::vector<QuadVertex>& vertices) const override;

    void onWake() override;

    float size = 0.1f;
    /// It fades away in the last of these.
    float seconds = 20;

private:
    double began_ = 0;
    float angle_ = 0;
};

}  // namespace qv
