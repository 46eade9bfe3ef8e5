#pragma once

#include <cstdint>
#include <span>

#include "engine/assets/Texture.h"

namespace qv {

/// Draws flat triangles over the 3D picture, in the order given, between `Graphics::beginFrame` and `endFrame`.
/// At other times it does nothing. Neighbouring calls with the same texture, clip and style become one draw.
class Painter {
public:
    struct Vertex {
        /// In the screen's pixels from the top left.
        Vec2 position;
        Vec2 uv;
        /// sRGB with straight alpha; it multiplies the texture.
        Rgba color;
    };

    enum class Style { Plain, Gray };

    /// A null texture is white.
    static void draw(const TexturePtr& texture, std::span<const Vertex> vertices,
                     std::span<const std::uint32_t> indices, const Rect& clip, Style style = Style::Plain);
};

}  // namespace qv
