#pragma once

#include <optional>

#include "engine/render/Painter.h"
#include "engine/render/gl/Device.h"

namespace qv {

/// Collects what the `Painter` is given into as few draws as it can, onto the target that is bound.
class PaintPass {
public:
    explicit PaintPass(gl::Device& device) : device_(device) {}

    /// The one between its `begin` and `end`, or null.
    static PaintPass* current();

    void begin(PixelSize size);
    void add(const TexturePtr& texture, std::span<const Painter::Vertex> vertices,
             std::span<const std::uint32_t> indices, const Rect& clip, Painter::Style style);
    void end();

    /// Below this many texels a pixel, a picture is surely enlarged, whatever way the renderer rounds its measure.
    static constexpr float kSurelyEnlarged = 0.75f;

    struct Veil {
        TexturePtr picture;
        Rgba tint;
    };
    /// What `Painter` was offered and told.
    static inline std::optional<Veil> veil;
    static inline bool veilLaid = false;
    static inline bool underVeil = false;

private:
    struct Batch {
        TexturePtr texture;
        Rect clip;
        Painter::Style style = Painter::Style::Plain;
        bool underVeil = false;

        bool operator==(const Batch&) const = default;
    };

    void flush();
    /// Has the renderer make the variants that draw under a veil before one is first laid, so that a first hit does
    /// not wait for them.
    void warmUpVeil();

    gl::Device& device_;
    PixelSize size_;
    Batch batch_;
    std::vector<QuadVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    /// Whether a triangle of the batch shows a picture file smaller than it is, and so needs its levels of detail.
    bool shrinks_ = false;
    bool warm_ = false;
};

}  // namespace qv
