#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Running.h"

namespace qv {

/// A corner of a quad, in the world.
struct QuadVertex {
    Vec3 position;
    Vec2 uv;
    Rgba color;
};

/// Where a camera stands, for turning quads to face it.
struct Viewpoint {
    Vec3 position = kZero;
    Vec3 right = kRight;
    Vec3 up = kUp;
    Vec3 forward = kForward;
};

/// Shows its object as quads that are made afresh for each view. Those of one look are drawn together where the order
/// of drawing cannot show.
class QuadRenderer : public Listed<QuadRenderer, Renderer> {
public:
    /// Four vertices a quad, in order around it.
    virtual void appendQuads(const Viewpoint& viewpoint, std::vector<QuadVertex>& vertices) const = 0;

    /// Darkens it where the scene is dark: for smoke and dust, not for fire.
    bool lit = false;

protected:
    static void appendQuad(std::vector<QuadVertex>& vertices, Vec3 centre, Vec3 halfRight, Vec3 halfUp, Color color);
};

}  // namespace qv
