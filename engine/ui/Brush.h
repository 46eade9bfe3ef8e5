#pragma once

#include <vector>

#include "engine/render/Painter.h"
#include "engine/ui/Element.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Shape.h"
#include "engine/ui/TextLayout.h"

namespace qv::ui {

/// Where the brush draws an upright shape: its edges moved to whole pixels, at least one pixel wide and high. Others
/// are left as they are.
Placement snappedToPixels(Placement placement);

/// Turns shapes and texts into the painter's triangles, with smooth edges and on whole pixels where they are upright.
class Brush {
public:
    struct Triangles {
        std::vector<Painter::Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    /// Both fill the look's rectangle. The picture lies over `pictureArea`, in the same units.
    void shape(const Look& look, const Shape& shape, const TexturePtr& picture = {}, const Rect& pictureArea = {});
    void text(const Look& look, const TextLayout& layout, const TextStyle& style);
    /// The triangles that `shape` would draw a shape without a picture with, in the order drawn, instead of drawing it.
    Triangles trace(const Look& look, const Shape& shape);

private:
    /// A point of an outline on the screen, and the way that it moves when the outline grows by one pixel.
    struct Corner {
        Vec2 position;
        Vec2 outwards;
    };

    void traceOutline(const Placement& placement, const Shape& shape);
    template <class Paint>
    std::uint32_t addRing(float growth, Paint&& paint);
    void joinRings(std::uint32_t inner, std::uint32_t outer);
    void addGlow(const Look& look, const Shape& shape);
    /// A sharp one is a solid band: its pixels lie wholly inside or outside.
    void addBorder(const Look& look, const Shape& shape, bool sharp);
    void addLetters(const Look& look, const TextLayout& layout, Color color, Vec2 shift, bool obeyTags);
    void flush(const TexturePtr& texture, const Look& look);

    GlyphAtlas atlas_;
    /// Where `flush` puts the triangles while tracing, instead of drawing them.
    Triangles* traced_ = nullptr;
    std::vector<Corner> outline_;
    std::vector<Painter::Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace qv::ui
