/*
 * Rasterises traced shapes on the CPU into one texture and shows each as a textured quad. `add`
 * traces a shape into cells and drops the texture; the next `draw` that needs a quad has `picture`
 * pack and blend all cells anew, so adding between draws costs a full rebuild. `draw` picks the
 * cell that matches the place and hands the shape to the brush when no cell suits it.
 */
#include "engine/ui/ShapeSheet.h"

#include <algorithm>
#include <array>
#include <limits>

namespace qv::ui {
namespace {

/// The widest row of cells in the sheet, in texels.
constexpr int kRowTexels = 256;

// For two edges of a triangle this is twice its area, with a sign that tells which way the corners
// run.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Whether a sample that lies exactly on the edge from `from` to `to` is inside. Of two triangles that share an edge,
/// which run along it in opposite ways, exactly one takes it, so that no sample is blended twice.
bool takesEdge(Vec2 from, Vec2 to) {
    // An edge from (0, 0) to (0, 4) is taken; the neighbour runs it from (0, 4) to (0, 0) and
    // leaves it.
    const Vec2 along = to - from;
    return along.y > 0 || (along.y == 0 && along.x < 0);
}

bool isInside(float weight, Vec2 from, Vec2 to) {
    return weight > 0 || (weight == 0 && takesEdge(from, to));
}

/// Blends the triangles into a cell of premultiplied colours, in order and as the painter blends them, each at the
/// centre of a pixel: sample (x, y) shows the point `corner + (x + 0.5, y + 0.5) * step`.
void blend(std::vector<Vec4>& samples, glm::ivec2 texels, const Brush::Triangles& triangles, Vec2 corner, float step) {
    for (std::size_t i = 0; i + 2 < triangles.indices.size(); i += 3) {
        const Painter::Vertex* a = &triangles.vertices[triangles.indices[i]];
        const Painter::Vertex* b = &triangles.vertices[triangles.indices[i + 1]];
        const Painter::Vertex* c = &triangles.vertices[triangles.indices[i + 2]];
        float area = cross(b->position - a->position, c->position - a->position);
        if (area == 0) continue;
        // Swapping two corners makes the area positive, so that a point inside has no negative
        // weight whichever way the triangle was wound.
        if (area < 0) std::swap(b, c), area = -area;
        const Vec2 low = glm::min(a->position, glm::min(b->position, c->position));
        const Vec2 high = glm::max(a->position, glm::max(b->position, c->position));
        // Sample x has its centre at x + 0.5 steps, hence the half. Rounding outwards may include
        // a sample too many, which `isInside` rejects: at step 0.25 a low edge of 1 gives 3.5 and
        // starts at 3. The clamp keeps the writes within the cell.
        const glm::ivec2 first = glm::max(glm::ivec2(glm::floor((low - corner) / step - 0.5f)), glm::ivec2(0));
        const glm::ivec2 last = glm::min(glm::ivec2(glm::ceil((high - corner) / step - 0.5f)), texels - 1);
        for (int y = first.y; y <= last.y; ++y) {
            for (int x = first.x; x <= last.x; ++x) {
                const Vec2 point = corner + (Vec2(x, y) + 0.5f) * step;
                // Each weight is twice the area of the part opposite its corner. The three add up
                // to `area`, so dividing by it gives shares of 1.
                const float ofA = cross(c->position - b->position, point - b->position);
                const float ofB = cross(a->position - c->position, point - c->position);
                const float ofC = cross(b->position - a->position, point - a->position);
                if (!isInside(ofA, b->position, c->position) || !isInside(ofB, c->position, a->position) ||
                    !isInside(ofC, a->position, b->position))
                    continue;
                const Vec4 color =
                    (a->color.color().vec() * ofA + b->color.color().vec() * ofB + c->color.color().vec() * ofC) / area;
                Vec4& sample = samples[static_cast<std::size_t>(y) * texels.x + x];
                // The vertex colours are straight, so the new one is multiplied by its alpha here.
                // White at alpha 0.5 laid twice gives 0.5, then 0.5 + 0.5 * 0.5 = 0.75.
                sample = Vec4(Vec3(color) * color.a, color.a) + sample * (1 - color.a);
            }
        }
    }
}

/// The cosine and sine turn `point` about the origin.
Vec2 turned(Vec2 point, Vec2 turn) {
    return {turn.x * point.x - turn.y * point.y, turn.y * point.x + turn.x * point.y};
}

// The y axis must point up the screen, where y grows downwards. Mirrored and turned placements
// fail, since the whole-pixel cells hold neither.
bool isUpright(const Placement& placement) {
    return placement.xAxis.y == 0 && placement.yAxis.x == 0 && placement.xAxis.x > 0 && placement.yAxis.y < 0;
}

}  // namespace

// The number returned is an index into `shapes_`, so it holds until `clear`. Tracing with the
// origin at zero lets `draw` add any origin later.
int ShapeSheet::add(Look look, const Shape& shape, bool turning) {
    look.placement.origin = Vec2(0);
    Kept& kept = shapes_.emplace_back(Kept{look, shape, turning, !turning && isUpright(look.placement), {}});
    picture_.reset();

    const auto addCell = [&](Brush::Triangles triangles, float density, glm::ivec2 pixels) {
        // A shape that traces to nothing gets no cell, and `draw` then has nothing to show.
        if (triangles.indices.empty()) return;
        Vec2 low(std::numeric_limits<float>::max());
        Vec2 high(std::numeric_limits<float>::lowest());
        for (const Painter::Vertex& vertex : triangles.vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        // A clear texel all round, so that filtering never reaches a neighbour.
        const glm::ivec2 from = glm::ivec2(glm::floor(low * density)) - 1;
        // At density 4 an extent from 0.3 to 2.6 pixels runs from texel 0 to 12, margins included.
        const glm::ivec2 to = glm::ivec2(glm::ceil(high * density)) + 1;
        kept.cells.push_back({std::move(triangles), Vec2(from) / density, to - from, glm::ivec2(0), pixels});
    };
    if (!kept.upright) {
        addCell(brush_.trace(look, shape), kDensity, glm::ivec2(0));
        return static_cast<int>(shapes_.size() - 1);
    }
    // Where the brush rounds the edges to whole pixels, the shape is either size on either side, by where it lies.
    const Vec2 scale(look.placement.xAxis.x, -look.placement.yAxis.y);
    // A size of 10.4 by 6 gives cells of 10x6, 11x6, 10x7 and 11x7. The lower limit of 1 keeps a
    // hairline from vanishing.
    const glm::ivec2 least = glm::max(glm::ivec2(glm::floor(look.placement.screenRect().size())), glm::ivec2(1));
    for (const glm::ivec2 pixels : {least, least + glm::ivec2(1, 0), least + glm::ivec2(0, 1), least + 1}) {
        Look placed = look;
        // Units run upwards, so an origin at the bottom puts the top left corner of the shape at
        // (0, 0), which is where `draw` expects the cell's corner to count from.
        placed.placement.origin = Vec2(0, pixels.y);
        // Divided by the scale to come out at exactly `pixels` on the screen: 10 pixels at scale 2
        // are 5 units.
        placed.placement.area = {0, 0, pixels.x / scale.x, pixels.y / scale.y};
        addCell(brush_.trace(placed, shape), 1, pixels);
    }
    return static_cast<int>(shapes_.size() - 1);
}

void ShapeSheet::clear() {
    shapes_.clear();
    picture_.reset();
}

const TexturePtr& ShapeSheet::picture() {
    if (!picture_) make();
    return picture_;
}

// Places all cells first, because the bitmap needs its final size before any can be blended. The
// size starts at 1, so even an empty sheet makes a bitmap with a texel.
void ShapeSheet::make() {
    glm::ivec2 pen(0), size(1);
    int rowHeight = 0;
    for (Kept& kept : shapes_) {
        for (Cell& cell : kept.cells) {
            // Cells 100, 100 and 80 wide would reach 280, so the third starts a new row below the
            // tallest of the first two. A cell wider than the limit still gets placed, at the
            // start of a row.
            if (pen.x > 0 && pen.x + cell.texels.x > kRowTexels) pen = {0, pen.y + rowHeight}, rowHeight = 0;
            cell.at = pen;
            pen.x += cell.texels.x;
            rowHeight = std::max(rowHeight, cell.texels.y);
            size = glm::max(size, glm::ivec2(pen.x, pen.y + rowHeight));
        }
    }
    Bitmap pixels({size.x, size.y});
    for (const Kept& kept : shapes_) {
        for (const Cell& cell : kept.cells) {
            std::vector<Vec4> samples(static_cast<std::size_t>(cell.texels.x) * cell.texels.y, Vec4(0));
            blend(samples, cell.texels, cell.triangles, cell.corner, kept.upright ? 1.f : 1.f / kDensity);
            for (int y = 0; y < cell.texels.y; ++y) {
                for (int x = 0; x < cell.texels.x; ++x) {
                    const Vec4 sample = samples[static_cast<std::size_t>(y) * cell.texels.x + x];
                    // Undoes the premultiplying, as the bitmap takes straight colours: 0.25 at
                    // alpha 0.5 becomes 0.5. A clear sample has nothing to divide by.
                    const Vec3 straight = sample.a > 0 ? Vec3(sample) / sample.a : Vec3(0);
                    pixels.at(cell.at.x + x, cell.at.y + y) =
                        Rgba::of(Color{straight.r, straight.g, straight.b, sample.a});
                }
            }
        }
    }
    picture_ = Texture::fromPixels(std::move(pixels));
}

// A number that `add` did not return makes `at` throw.
void ShapeSheet::draw(int which, Vec2 origin, Vec2 turn) {
    const Kept& kept = shapes_.at(static_cast<std::size_t>(which));
    if (kept.cells.empty()) return;
    if (!kept.upright) {
        if (!kept.turning) turn = {1, 0};
        Look look = kept.look;
        look.placement.origin = origin;
        look.placement.xAxis = turned(look.placement.xAxis, turn);
        look.placement.yAxis = turned(look.placement.yAxis, turn);
        // Turned upright, the brush puts it on whole pixels, which the dense picture does not.
        if (look.placement.xAxis.y == 0 && look.placement.yAxis.x == 0) {
            brush_.shape(look, kept.shape);
            return;
        }
        // A shape that is not upright has this one cell, whose texels are a quarter of a pixel
        // wide.
        const Cell& cell = kept.cells.front();
        const Vec2 size = Vec2(cell.texels) / static_cast<float>(kDensity);
        sendQuad(kept, cell, origin + turned(cell.corner, turn), turned({size.x, 0}, turn), turned({0, size.y}, turn));
        return;
    }
    Look look = kept.look;
    look.placement.origin = origin;
    // Snapped anew for each origin, because the same shape may cover 10 or 11 pixels by where it
    // lies.
    const Rect onPixels = snappedToPixels(look.placement).screenRect();
    const glm::ivec2 pixels = glm::round(onPixels.size());
    const auto cell = std::ranges::find(kept.cells, pixels, &Cell::pixels);
    if (cell == kept.cells.end()) {
        brush_.shape(look, kept.shape);
        return;
    }
    // Starts on a whole pixel and spans one pixel a texel, so the picture is not blurred by
    // filtering.
    sendQuad(kept, *cell, glm::round(onPixels.min()) + cell->corner, {cell->texels.x, 0}, {0, cell->texels.y});
}

void ShapeSheet::sendQuad(const Kept& kept, const Cell& cell, Vec2 corner, Vec2 xStep, Vec2 yStep) {
    // Must come before `cell.at` is read: `make` may only now assign it. It changes the cells in
    // place, so the references `kept` and `cell` stay valid.
    const TexturePtr& sheet = picture();
    const Vec2 texel = 1.f / sheet->size().vec();
    const Vec2 from = Vec2(cell.at) * texel;
    const Vec2 to = Vec2(cell.at + cell.texels) * texel;
    const std::array<Painter::Vertex, 4> corners = {
        Painter::Vertex{corner, from, Rgba{}},
        Painter::Vertex{corner + xStep, {to.x, from.y}, Rgba{}},
        Painter::Vertex{corner + xStep + yStep, to, Rgba{}},
        Painter::Vertex{corner + yStep, {from.x, to.y}, Rgba{}},
    };
    static constexpr std::array<std::uint32_t, 6> kQuad = {0, 1, 2, 0, 2, 3};
    Painter::draw(sheet, corners, kQuad, kept.look.clip,
                  kept.look.greyed ? Painter::Style::Gray : Painter::Style::Plain);
}

}  // namespace qv::ui
