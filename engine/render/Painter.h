#pragma once

#include <cstdint>
#include <span>

#include "engine/assets/Texture.h"

namespace qv {

/// Draws flat triangles over the 3D picture, in the order given, between `Graphics::beginFrame` and `endFrame`.
/// At other times it does nothing. Calls with the same texture, clip and style become one draw wherever no call between
/// them touches their pixels.
class Painter {
public:
    struct Vertex {
        /// In the screen's pixels from the top left.
        Vec2 position;
        Vec2 uv;
        /// sRGB with straight alpha; it multiplies the texture.
        Rgba color;
    };

    /// `Multiply` multiplies what lies beneath by the colour, where it is opaque.
    enum class Style { Plain, Gray, Multiply };

    /// A null texture is white.
    static void draw(const TexturePtr& texture, std::span<const Vertex> vertices,
                     std::span<const std::uint32_t> indices, const Rect& clip, Style style = Style::Plain);

    /// A tinted picture stretched over the whole screen, which the finishing pass may lay on the 3D picture as it
    /// carries it over, sparing the blended pass over every pixel that drawing it would be. It is offered before
    /// `Graphics::beginFrame` and stays offered, for every frame drawn, until it is withdrawn.
    static void offerVeil(const TexturePtr& picture, Rgba tint);
    static void withdrawVeil();
    /// Whether the last `Graphics::beginFrame` laid the veil on. If it did, the veil is not to be drawn again, and
    /// what was to lie under it is drawn `underVeil`.
    static bool veilLaid();
    /// While on, what is drawn is tinted as the veil would have tinted it from above.
    static void setUnderVeil(bool on);
};

}  // namespace qv
