/*
 * Turns shapes and laid-out letters into triangles, batched by texture. A shape is traced once
 * into `outline_`, and its points then move in or out to give the rings of the glow, the fill and
 * the border. Rings and letters gather in `vertices_` and `indices_` until `flush` draws them, or
 * copies them to `traced_`, and empties both. So the outline must be traced before rings are
 * added, and a flush must come before the texture changes.
 */
#include "engine/ui/Brush.h"

#include <array>

namespace qv::ui {

namespace {

/// An edge fades over one pixel, half of it to either side.
constexpr float kHalfFringe = 0.5f;
// Reached at a radius of 100 pixels, where 10 * 1.5 + 1 gives 16 steps.
constexpr int kMostCornerSteps = 16;
/// Larger letters are drawn at every fourth size and scaled, or an animated text would flood the atlas.
constexpr int kLargestExactSize = 48;
constexpr int kLargestSize = 256;
/// In shares of the font size.
constexpr float kOutlineWidth = 0.05f;
constexpr float kShadowDrop = 0.06f;

bool isUpright(const Placement& placement) {
    return placement.xAxis.y == 0 && placement.yAxis.x == 0;
}

/// Square corners on whole pixels and one colour: no pixel lies partly inside, so its edges need no fringe.
bool isSharp(const Placement& snappedPlacement, const Shape& shape) {
    return isUpright(snappedPlacement) && shape.slant == 0 && shape.fade == kWhite &&
           shape.corners.value_or(Vec4(shape.radius)) == Vec4(0);
}

bool isWithin(const Rect& inner, const Rect& outer) {
    return glm::all(glm::greaterThanEqual(inner.min(), outer.min())) &&
           glm::all(glm::lessThanEqual(inner.max(), outer.max()));
}

auto plain(Color color, float share) {
    const Rgba packed = Rgba::of(color.withAlpha(color.a * share));
    return [packed](Vec2 position) { return Painter::Vertex{position, {}, packed}; };
}

int rasterSize(float pixels) {
    const int size = std::clamp(static_cast<int>(std::lround(pixels)), 1, kLargestSize);
    // Rounds up to a multiple of four: 50 becomes 52. The limit of 256 is itself one, so rounding
    // cannot pass it.
    return size <= kLargestExactSize ? size : (size + 3) / 4 * 4;
}

}  // namespace

Placement snappedToPixels(Placement placement) {
    if (!isUpright(placement)) return placement;
    const Rect pixels = placement.screenRect();
    const Vec2 from = glm::round(pixels.min());
    const Vec2 a = placement.toLocal(from);
    // An edge pair at 10.2 and 10.4 rounds to 10 twice; the far one is then pushed to 11, or the
    // shape would vanish.
    const Vec2 b = placement.toLocal(glm::max(glm::round(pixels.max()), from + 1.f));
    // Local y may run against screen y, so either point can hold the smaller coordinate.
    placement.area = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
    return placement;
}

// Walks the corners clockwise from the top left, each a quarter circle in local units that is
// slanted and then put on the screen. Radii are held to half the shorter side, so neighbouring
// corners cannot overlap.
void Brush::traceOutline(const Placement& placement, const Shape& shape) {
    constexpr std::array<Vec2, 4> kSides = {Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, -1}};
    const Rect& area = placement.area;
    const Vec4 radii = glm::min(shape.corners.value_or(Vec4(shape.radius)), std::min(area.width, area.height) / 2);
    outline_.clear();
    for (int corner = 0; corner < 4; ++corner) {
        const float radius = radii[corner];
        const int roundSteps = static_cast<int>(std::sqrt(radius * placement.pixelsPerUnit()) * 1.5f) + 1;
        // A single step joins the ends of the arc by a straight line, which is the cut. At least
        // one step also keeps the division below from being by zero.
        const int steps = shape.cut ? 1 : std::min(roundSteps, kMostCornerSteps);
        const Vec2 centre = area.center() + kSides[corner] * (area.size() / 2.f - radius);
        for (int step = 0; step <= steps; ++step) {
            const float angle = kPi - (corner + static_cast<float>(step) / steps) * kPi / 2;
            Vec2 point = centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
            // Leans about the middle height: a slant of 10 moves the top edge 5 units right and
            // the bottom edge 5 left.
            point.x += shape.slant * (point.y - area.center().y) / area.height;
            point = placement.toScreen(point);
            const auto repeats = [&](const Corner& other) { return glm::distance(point, other.position) < 0.05f; };
            // A square corner yields the same point twice. Repeats are dropped, also against the
            // first point as the outline closes, because an edge without length cannot be
            // normalized.
            if (outline_.empty() || !(repeats(outline_.back()) || repeats(outline_[0])))
                outline_.push_back({point, {}});
        }
    }

    // The walk turns the other way on the screen when the axes mirror it; the sign keeps the
    // normals pointing outwards in both cases.
    const float turn = glm::determinant(glm::mat2(placement.xAxis, placement.yAxis)) < 0 ? 1 : -1;
    const auto normalAfter = [&](std::size_t i) {
        const Vec2 edge = glm::normalize(outline_[(i + 1) % outline_.size()].position - outline_[i].position);
        return Vec2(edge.y, -edge.x) * turn;
    };
    for (std::size_t i = 0; i < outline_.size(); ++i) {
        const Vec2 before = normalAfter((i + outline_.size() - 1) % outline_.size());
        const Vec2 after = normalAfter(i);
        // Moves both edges of the corner by one pixel: normals (-1, 0) and (0, -1) give (-1, -1),
        // and two equal normals give themselves. The floor of 0.25 keeps a needle-sharp corner
        // from moving more than about 2.8 pixels.
        outline_[i].outwards = (before + after) / std::max(1 + glm::dot(before, after), 0.25f);
    }
}

/// Adds the outline grown by some pixels, as `paint(position)` makes its vertices; returns the index of the first.
template <class Paint>
std::uint32_t Brush::addRing(float growth, Paint&& paint) {
    const std::uint32_t first = vertices_.size();
    for (const Corner& corner : outline_) vertices_.push_back(paint(corner.position + corner.outwards * growth));
    return first;
}

// Fills the band between two rings with two triangles per edge. Both must come from the same
// outline, as points are paired by their offset.
void Brush::joinRings(std::uint32_t inner, std::uint32_t outer) {
    for (std::uint32_t i = 0; i < outline_.size(); ++i) {
        const std::uint32_t next = (i + 1) % outline_.size();
        indices_.insert(indices_.end(), {inner + i, outer + i, outer + next, inner + i, outer + next, inner + next});
    }
}

// A glow of 9 pixels has rings at 3, 6 and 9 with 4/9, 1/9 and 0 of the alpha. It starts at the
// outline, so nothing is laid under the shape itself.
void Brush::addGlow(const Look& look, const Shape& shape) {
    constexpr int kRings = 3;
    const Color color = look.apply(shape.glowColor);
    std::uint32_t inner = addRing(0, plain(color, 1));
    for (int ring = 1; ring <= kRings; ++ring) {
        const float way = static_cast<float>(ring) / kRings;
        const float growth = shape.glow * look.placement.pixelsPerUnit() * way;
        const std::uint32_t outer = addRing(growth, plain(color, (1 - way) * (1 - way)));
        joinRings(std::exchange(inner, outer), outer);
    }
}

// The border lies inside the outline. A soft one 3 pixels wide fades in from -3.5 to -2.5, stays
// solid to -0.5 and fades out at 0.5, so each fringe is centred on its edge.
void Brush::addBorder(const Look& look, const Shape& shape, bool sharp) {
    const Color color = look.apply(shape.borderColor);
    const float width = std::max(1.f, std::round(shape.border * look.placement.pixelsPerUnit()));
    if (sharp) {
        joinRings(addRing(-width, plain(color, 1)), addRing(0, plain(color, 1)));
        return;
    }
    const std::uint32_t fadeIn = addRing(-width - kHalfFringe, plain(color, 0));
    const std::uint32_t solidFrom = addRing(-width + kHalfFringe, plain(color, 1));
    joinRings(fadeIn, solidFrom);
    // A border a pixel wide is its two fringes alone, with no solid band between them.
    const std::uint32_t solidTo = width > 1 ? addRing(-kHalfFringe, plain(color, 1)) : solidFrom;
    if (solidTo != solidFrom) joinRings(solidFrom, solidTo);
    joinRings(solidTo, addRing(kHalfFringe, plain(color, 0)));
}

void Brush::shape(const Look& look, const Shape& shape, const TexturePtr& picture, const Rect& pictureArea) {
    const Rect pixels = look.placement.screenRect();
    if (pixels.width < 0.1f || pixels.height < 0.1f) return;
    const Placement placement = snappedToPixels(look.placement);
    traceOutline(placement, shape);
    if (outline_.size() < 3) return;

    if (shape.glow > 0) addGlow(look, shape);
    // Each layer is flushed by itself: the fill may need the picture's texture, and the border
    // must lie over it.
    flush(nullptr, look);

    // Colours a vertex by its place in the area, and the triangles blend between vertices.
    // `share.y` grows upwards, so a fade that is not sideways starts at the top with `color`
    // alone.
    const auto painted = [&](float coverage) {
        return [&, coverage](Vec2 position) {
            const Vec2 local = placement.toLocal(position);
            const Vec2 share = (local - placement.area.min()) / placement.area.size();
            const Color color =
                look.apply(shape.color * blend(kWhite, shape.fade, shape.sideways ? share.x : 1 - share.y));
            const Vec2 uv = picture ? glm::clamp((local - pictureArea.min()) / pictureArea.size(), 0.f, 1.f) : Vec2(0);
            return Painter::Vertex{position, {uv.x, 1 - uv.y}, Rgba::of(color.withAlpha(color.a * coverage))};
        };
    };
    // A picture that does not reach the snapped outline is clamped there; the fringe keeps it as it was.
    const bool sharp = isSharp(placement, shape) && (!picture || isWithin(placement.area, pictureArea));
    if (shape.color.a > 0) {
        const std::uint32_t inner = addRing(sharp ? 0 : -kHalfFringe, painted(1));
        if (!sharp) joinRings(inner, addRing(kHalfFringe, painted(0)));
        // A fan from the first point is enough because the outline is convex.
        for (std::uint32_t i = 2; i < outline_.size(); ++i) {
            indices_.insert(indices_.end(), {inner, inner + i - 1, inner + i});
        }
    }
    flush(picture, look);

    if (shape.border > 0) addBorder(look, shape, sharp);
    flush(nullptr, look);
}

// Paints from the bottom up. At 100 pixels the shadow is shifted by 6 pixels, and the outline is
// eight copies shifted by 5 in a circle.
void Brush::text(const Look& look, const TextLayout& layout, const TextStyle& style) {
    const float pixels = layout.fontSize * look.placement.pixelsPerUnit();
    const auto atLeastAPixel = [&](float share) { return std::max(1.f, std::round(pixels * share)); };
    if (style.shadow.a > 0) addLetters(look, layout, style.shadow, Vec2(atLeastAPixel(kShadowDrop)), false);
    if (style.outline.a > 0) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            const Vec2 direction{std::cos(eighth * kPi / 4), std::sin(eighth * kPi / 4)};
            addLetters(look, layout, style.outline, direction * atLeastAPixel(kOutlineWidth), false);
        }
    }
    addLetters(look, layout, style.color, Vec2(0), true);
}

void Brush::addLetters(const Look& look, const TextLayout& layout, Color color, Vec2 shift, bool obeyTags) {
    const Placement& placement = look.placement;
    const float pixels = layout.fontSize * placement.pixelsPerUnit();
    if (pixels < 1) return;
    const int size = rasterSize(pixels);
    // Up to size 48 one texel covers one pixel, even where 20.4 was rounded to 20. Above it the
    // bitmap is scaled to the exact size.
    const float unitsPerTexel = layout.fontSize / (size <= kLargestExactSize ? pixels : size);
    const Vec2 right = placement.xAxis * unitsPerTexel;
    const Vec2 down = -placement.yAxis * unitsPerTexel;

    TexturePtr texture;
    for (const TextLayout::Letter& letter : layout.letters) {
        const GlyphAtlas::Entry entry = atlas_.find(*letter.glyph, size);
        if (!entry.texture) continue;
        // The letters gathered so far need the old texture, so they are drawn before one with
        // another texture joins them.
        if (entry.texture != texture) flush(std::exchange(texture, entry.texture), look);

        Vec2 pen = placement.toScreen({placement.area.x + letter.pen.x, placement.area.max().y - letter.pen.y});
        // Rounded before the shift, so that shadow and outline keep the same distance from every
        // letter.
        pen = (isUpright(placement) ? glm::round(pen) : pen) + shift;
        const bool tinted = obeyTags && letter.tagged;
        const Rgba packed = Rgba::of(look.apply(tinted ? letter.color.withAlpha(letter.color.a * color.a) : color));
        const std::uint32_t first = vertices_.size();
        for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
            const Vec2 texels = entry.pixels.min() + entry.pixels.size() * corner;
            const Vec2 uv = entry.uv.min() + entry.uv.size() * corner;
            vertices_.push_back({pen + right * texels.x + down * texels.y, uv, packed});
        }
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    flush(texture, look);
}

Brush::Triangles Brush::trace(const Look& look, const Shape& shape) {
    Triangles traced;
    traced_ = &traced;
    // `this->` is needed because the parameter hides the method's name.
    this->shape(look, shape);
    traced_ = nullptr;
    return traced;
}

void Brush::flush(const TexturePtr& texture, const Look& look) {
    const Painter::Style style = look.greyed ? Painter::Style::Gray : Painter::Style::Plain;
    if (traced_) {
        const auto first = static_cast<std::uint32_t>(traced_->vertices.size());
        traced_->vertices.insert(traced_->vertices.end(), vertices_.begin(), vertices_.end());
        // Indices count from the start of their batch, so they move past the vertices already
        // collected: after 16 from a glow, index 0 becomes 16.
        for (const std::uint32_t index : indices_) traced_->indices.push_back(first + index);
    } else if (!indices_.empty()) {
        Painter::draw(texture, vertices_, indices_, look.clip, style);
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace qv::ui
