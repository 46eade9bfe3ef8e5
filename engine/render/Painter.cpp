/*
 * Passes flat drawing and the veil's state on to the paint pass. Drawing needs a current pass,
 * while the veil's state is static and can be set without one.
 */
#include "engine/render/Painter.h"

#include "engine/render/passes/PaintPass.h"

namespace qv {

void Painter::draw(const TexturePtr& texture, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                   const Rect& clip, Style style) {
    if (PaintPass* pass = PaintPass::current()) pass->add(texture, vertices, indices, clip, style);
}

void Painter::offerVeil(const TexturePtr& picture, Rgba tint) {
    PaintPass::veil = {picture, tint};
}

void Painter::withdrawVeil() {
    PaintPass::veil.reset();
    // Cleared as well, so that a withdrawn veil is not reported as laid.
    PaintPass::veilLaid = false;
}

bool Painter::veilLaid() {
    return PaintPass::veilLaid;
}

void Painter::setUnderVeil(bool on) {
    PaintPass::underVeil = on;
}

}  // namespace qv
