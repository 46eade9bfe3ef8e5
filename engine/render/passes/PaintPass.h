#pragma once

#include <optional>

#include "engine/render/Painter.h"
#include "engine/render/gl/Device.h"

namespace qv {

/// Collects what the `Painter` is given into as few draws as it can, onto the target that is bound, and draws them
/// at its end. A drawing joins an earlier one of the same texture, clip and style wherever none drawn between them
/// shares a pixel with it, and one wholly outside its clip is left out, so the picture is as if each were drawn in
/// turn.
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
    struct Key {
        TexturePtr texture;
        Rect clip;
        Painter::Style style = Painter::Style::Plain;
        bool underVeil = false;

        bool operator==(const Key&) const = default;
    };

    /// Where a drawing may touch pixels, edges included.
    struct Area {
        Vec2 min;
        Vec2 max;

        bool meets(const Area& other) const {
            return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
        }
    };

    /// Drawings of one key, drawn in one go.
    struct Batch {
        Key key;
        std::vector<QuadVertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<Area> areas;
        /// Whether a triangle of it shows a picture file smaller than it is, and so needs its levels of detail.
        bool shrinks = false;
    };

    /// The batch that a drawing of this key and area joins: the latest of its key, when nothing drawn after that
    /// batch touches the area, so that drawing it earlier changes no pixel. Otherwise a new batch at the end.
    Batch& batchFor(const Key& key, const Area& area);
    void draw(const Batch& batch);
    /// Has the renderer make the variants that draw under a veil before one is first laid, so that a first hit does
    /// not wait for them.
    void warmUpVeil();

    gl::Device& device_;
    PixelSize size_;
    /// The pass's batches in order; those past `used_` are kept empty for their storage.
    std::vector<Batch> batches_;
    std::size_t used_ = 0;
    bool warm_ = false;
};

}  // namespace qv
