/*
 * Holds what quad renderers share: the field for lighting, and the helper that turns a centre and
 * two half edges into four vertices.
 */
#include "engine/render/QuadRenderer.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(QuadRenderer, Renderer) {
    fields.add("lit", &QuadRenderer::lit);
}

void QuadRenderer::appendQuad(std::vector<QuadVertex>& vertices, Vec3 centre, Vec3 halfRight, Vec3 halfUp,
                              Color color) {
    const Rgba bytes = Rgba::of(color);
    // From the upper left by way of the upper right, with v growing downwards; the order must stay
    // a loop around the quad.
    vertices.push_back({centre - halfRight + halfUp, {0, 0}, bytes});
    vertices.push_back({centre + halfRight + halfUp, {1, 0}, bytes});
    vertices.push_back({centre + halfRight - halfUp, {1, 1}, bytes});
    vertices.push_back({centre - halfRight - halfUp, {0, 1}, bytes});
}

}  // namespace qv
