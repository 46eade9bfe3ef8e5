#include "engine/render/Painter.h"

#include "engine/render/passes/PaintPass.h"

namespace qv {

void Painter::draw(const TexturePtr& texture, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                   const Rect& clip, Style style) {
    if (PaintPass* pass = PaintPass::current()) pass->add(texture, vertices, indices, clip, style);
}

}  // namespace qv
