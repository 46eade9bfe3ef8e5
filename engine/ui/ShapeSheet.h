#pragma once

#include <vector>

#include "engine/ui/Brush.h"

namespace qv::ui {

/// Shapes drawn once into one picture, and then shown as often as wanted with a quad each, all in one draw: for a
/// shape drawn many times a frame, whose smooth outline would take a hundred triangles each time. Each looks as the
/// brush would draw it in place. An upright one is kept as the brush puts it on whole pixels, in each of the sizes
/// that it may round to there; any other is kept at several samples a pixel, so that it stays true when it is moved
/// or turned by part of a pixel.
class ShapeSheet {
public:
    /// Adds a shape without a picture, to be shown with the look's origin put anywhere and, when `turning`, turned
    /// about it. The look's origin is left out. Returns its number.
    int add(Look look, const Shape& shape, bool turning);
    void clear();
    bool empty() const { return shapes_.empty(); }

    /// Shows shape `which` with its look's origin at `origin`, turned by `turn` (the cosine and sine of the angle on
    /// the screen) if it was added as turning.
    void draw(int which, Vec2 origin, Vec2 turn = {1, 0});

    /// The picture that holds them all; made at the first `draw` after a change.
    const TexturePtr& picture();

    /// Samples a pixel along each side for shapes that are not kept on whole pixels.
    static constexpr int kDensity = 4;

private:
    /// A shape's picture within the sheet.
    struct Cell {
        Brush::Triangles triangles;
        /// Where the cell starts on the screen, from the place that the triangles were traced at.
        Vec2 corner;
        glm::ivec2 texels;
        /// Where it lies in the sheet.
        glm::ivec2 at{0};
        /// The size of the shape on whole pixels; for an upright shape only.
        glm::ivec2 pixels{0};
    };
    struct Kept {
        Look look;
        Shape shape;
        bool turning = false;
        bool upright = false;
        std::vector<Cell> cells;
    };

    void make();
    void sendQuad(const Kept& kept, const Cell& cell, Vec2 corner, Vec2 xStep, Vec2 yStep);

    std::vector<Kept> shapes_;
    TexturePtr picture_;
    Brush brush_;
};

}  // namespace qv::ui
