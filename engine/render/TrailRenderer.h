#pragma once

#include "engine/render/Curve.h"
#include "engine/render/QuadRenderer.h"

namespace qv {

/// A ribbon along the way that its object has come lately. It begins afresh whenever it is enabled.
class TrailRenderer : public QuadRenderer {
public:
    Bounds bounds() const override;
    void appendQuads(const Viewpoint& viewpoint, std::vector<QuadVertex>& vertices) const override;

    void onEnable() override;
    void onLateUpdate() override;

    float seconds = 0.1f;
    /// From its head to its tail.
    Curve<float> width{0.05f};
    Curve<Color> color{kWhite};

private:
    struct Point {
        Vec3 position;
        double time;
    };

    /// Oldest first.
    std::vector<Point> points_;
};

}  // namespace qv
