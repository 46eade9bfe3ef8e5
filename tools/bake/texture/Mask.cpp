/*
 * Builds the functions that tell how much of a point a layer covers. readMask looks up a reader by
 * its kind; the reader checks its data once, works out what doesn't depend on the point, and
 * returns a lambda that holds copies of it all and is then called point by point. Outlined shapes
 * compute a signed distance and leave edge and stroke to MaskContext::cover, while ramps and noise
 * give an amount directly. Patterns number their cells through wrapCell, so that they can repeat
 * beyond the picture's edges.
 */
#include "tools/bake/texture/Mask.h"

#include <array>
#include <map>

#include "tools/bake/texture/Lettering.h"
#include "tools/bake/texture/Noise.h"

namespace qv::bake {
namespace {

using Cell = glm::ivec2;

/// One number stands for both members.
Vec2 readPair(const Data& data) {
    return data.isScalar() ? Vec2(data.as<float>()) : data.as<Vec2>();
}

// Fractions are cut off, so 2.7 counts as 2. The lower bound matters because counts are divided by
// here and used as a modulus in wrapCell.
Cell readCount(const Data& data) {
    const Cell count(readPair(data));
    if (count.x < 1 || count.y < 1) data.fail("a count is at least 1");
    return count;
}

std::vector<float> readNumbers(const Data& data, size_t least, size_t most) {
    std::vector<float> numbers;
    for (const Data& item : data.items()) numbers.push_back(item.as<float>());
    if (numbers.size() < least || numbers.size() > most) data.fail("wrong count of numbers");
    return numbers;
}

std::vector<Vec2> readPoints(const Data& data) {
    std::vector<Vec2> points;
    for (const Data& item : data.items()) points.push_back(item.as<Vec2>());
    if (points.size() < 2) data.fail("needs at least two points");
    return points;
}

// Signed distance to a box with rounded corners, centred on the origin. With half (10, 5) and
// radius 2, the offset (13, 0) gives outside (5, -3) and so 5 + 0 - 2 = 3; the centre gives 0 - 3
// - 2 = -5.
float boxDistance(Vec2 offset, Vec2 half, float radius) {
    const Vec2 outside = glm::abs(offset) - half + radius;
    return glm::length(glm::max(outside, 0.f)) + std::min(std::max(outside.x, outside.y), 0.f) - radius;
}

float pathDistance(Vec2 point, const std::vector<Vec2>& path) {
    float nearest = kInfinity;
    for (size_t i = 1; i < path.size(); ++i) {
        const Vec2 along = path[i] - path[i - 1];
        // The lower bound keeps a repeated point from dividing by zero; the share is then 0 and
        // the segment acts as a point.
        const float share = clamp01(glm::dot(point - path[i - 1], along) / std::max(glm::dot(along, along), 1e-9f));
        nearest = std::min(nearest, glm::distance(point, path[i - 1] + along * share));
    }
    return nearest;
}

Mask rect(const Data& data, const MaskContext& context) {
    const std::vector<float> n = readNumbers(data, 4, 5);
    const Rect area{n[0], n[1], n[2], n[3]};
    const float radius = n.size() > 4 ? n[4] : 0;
    return [=](Vec2 p) { return Coverage{context.cover(boxDistance(p - area.center(), area.size() / 2.f, radius))}; };
}

Mask circle(const Data& data, const MaskContext& context) {
    const std::vector<float> n = readNumbers(data, 3, 4);
    const Vec2 center(n[0], n[1]);
    // With three numbers the last is also the third, which makes both radii equal; a fourth makes
    // an ellipse.
    const Vec2 radii(n[2], n.back());
    return [=](Vec2 p) {
        // The small offset keeps the centre itself from giving 0 / 0 in the distance below.
        const Vec2 scaled = (p - center + 1e-4f) / radii;
        const float reach = glm::length(scaled);
        // Exact for a circle and close to the outline of an ellipse: with radius 10, a point 12
        // away has a reach of 1.2, and 1.2 * 0.2 / 0.12 = 2.
        return Coverage{context.cover(reach * (reach - 1) / glm::length(scaled / radii))};
    };
}

Mask polygon(const Data& data, const MaskContext& context) {
    std::vector<Vec2> path = readPoints(data);
    // Closes the outline, so that both the crossings and the distance take in the edge from the
    // last point to the first.
    path.push_back(path.front());
    return [=](Vec2 p) {
        bool inside = false;
        for (size_t i = 1; i < path.size(); ++i) {
            const Vec2 a = path[i - 1];
            const Vec2 b = path[i];
            // Counts the edges that a ray towards larger x crosses; an odd number means inside, so
            // an area that the outline encloses twice is a hole. The first test also rules out
            // level edges, whose division would be by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
        }
        return Coverage{context.cover(pathDistance(p, path) * (inside ? -1 : 1))};
    };
}

// A path has no inside and its distance is never negative, so its width comes from the context's
// stroke: 4 reaches 2 units to either side.
Mask line(const Data& data, const MaskContext& context) {
    return [context, path = readPoints(data)](Vec2 p) { return Coverage{context.cover(pathDistance(p, path))}; };
}

Mask wedge(const Data& data, const MaskContext& context) {
    const std::vector<float> n = readNumbers(data, 4, 4);
    return [=](Vec2 p) {
        const Vec2 offset = p - Vec2(n[0], n[1]);
        // Angles are in degrees, from 0 at the top and clockwise, because y grows downwards.
        const float turn = angleDelta((n[2] + n[3]) / 2, glm::degrees(std::atan2(offset.x, -offset.y)));
        // The angle beyond the wedge's side becomes a length of arc, so the edge is equally soft
        // near the tip and far out. From 0 to 90, a point at 100 degrees and 50 units away is 10
        // degrees, or about 8.7 units, outside. The stroke plays no part.
        const float outside = glm::radians(std::abs(turn) - (n[3] - n[2]) / 2) * glm::length(offset);
        return Coverage{clamp01(0.5f - outside / context.softness)};
    };
}

Mask text(const Data& data, const MaskContext& context) {
    data.allowKeys({"string", "at", "size", "font", "spacing", "width"});
    constexpr float kOversampling = 2;
    // Letters are drawn at twice the picture's resolution: with a pixel of 0.5 units a texel is
    // 0.25, and a size of 10 units gives capitals 40 texels high.
    const float texel = context.pixel / kOversampling;
    const Picture letters =
        drawLettering(data.at("string").text(), data["font"].valueOr<std::string>("Bebas Neue:bold"),
                      data.at("size").as<float>() / texel, data["spacing"].valueOr(0.04f));
    const Vec2 center = data["at"].valueOr(context.size / 2.f);
    const Vec2 natural = Vec2(letters.width(), letters.height()) * texel;
    // A width can shrink the text, both ways alike, but never enlarge it: text 200 units wide is
    // halved by a width of 100 and left alone by 300.
    const Vec2 extent = natural * std::min(data["width"].valueOr(kInfinity) / natural.x, 1.f);
    return [=](Vec2 p) {
        const Vec2 uv = (p - center) / extent + 0.5f;
        // Picture::sample repeats beyond its edges, so points outside must be turned away or the
        // text would tile.
        return Coverage{glm::clamp(uv, 0.f, 1.f) == uv ? letters.sample(uv).a : 0};
    };
}

Mask fade(const Data& data, const MaskContext&) {
    data.allowKeys({"from", "to", "center", "radius", "power"});
    return [ramp = readRamp(data), power = data["power"].valueOr(1.f)](Vec2 p) {
        // The ramp is turned round, so coverage is full at "from" or "center". A power of 2 takes
        // the halfway point from 0.5 down to 0.25.
        return Coverage{std::pow(1 - ramp(p), power)};
    };
}

Mask noise(const Data& data, const MaskContext& context) {
    data.allowKeys({"count", "octaves", "range", "ridged"});
    const Cell count = readCount(data.at("count"));
    const int octaves = data["octaves"].valueOr(4);
    const Vec2 range = data["range"].valueOr(Vec2(0, 1));
    const bool ridged = data["ridged"].valueOr(false);
    return [=](Vec2 p) {
        const float cloud = cloudNoise(p / context.size, count, octaves, context.seed);
        // Makes ridges where the clouds pass through 0.5: 0.5 becomes 1, while 0.4 and 0.6 both
        // become 0.8.
        const float value = ridged ? 1 - 2 * std::abs(cloud - 0.5f) : cloud;
        // Stretches the range to 0 to 1. A range given from high to low inverts the noise.
        return Coverage{clamp01((value - range.x) / (range.y - range.x))};
    };
}

Mask bricks(const Data& data, const MaskContext& context) {
    data.allowKeys({"count", "gap", "shift", "round"});
    const Cell count = readCount(data.at("count"));
    const Vec2 brick = context.size / Vec2(count);
    // The gap is taken once from the whole brick, so two neighbours give half of it each.
    const Vec2 half = (brick - (data["gap"] ? readPair(data["gap"]) : Vec2(1))) / 2.f;
    const float shift = data["shift"].valueOr(0.f);
    const float radius = data["round"].valueOr(0.f);
    return [=](Vec2 p) {
        Vec2 position = p / brick;
        // Row 3 with a shift of 0.5 moves by 1.5 bricks. This must come before the cell is taken
        // below, or the colour would change in the middle of a brick. The wrapped row number gives
        // rows beyond the picture the same shift as their repeats.
        position.x += shift * static_cast<float>(wrapCell(Cell(glm::floor(position)), count).y);
        return Coverage{context.cover(boxDistance((glm::fract(position) - 0.5f) * brick, half, radius)),
                        cellRandom(wrapCell(Cell(glm::floor(position)), count), context.seed)};
    };
}

/// One random point in each cell of a repeating grid.
struct Scatter {
    struct Site {
        Vec2 offset;
        float piece;
    };

    Cell count;
    // At 0 a site sits in the middle of its cell; at 1 it may be anywhere in it; at 0.8 it keeps a
    // tenth of the cell from each side.
    float jitter;
    MaskContext context;

    /// The nine sites around a point, as seen from it.
    std::array<Site, 9> around(Vec2 point) const {
        const Vec2 cellSize = context.size / Vec2(count);
        std::array<Site, 9> sites{};
        for (int i = 0; i < 9; ++i) {
            // i = 0 is the cell up and to the left, 4 the point's own, 8 the one down and to the
            // right. With a jitter of at most 1, sites left out are at least a cell away, so
            // shapes that reach no further are found whole.
            const Cell cell = Cell(glm::floor(point / cellSize)) + Cell(i % 3 - 1, i / 3 - 1);
            // Chance goes by the wrapped cell but the position by the unwrapped one, so a site
            // across the border is the repeat of the one on the far side.
            const auto random = [&](unsigned which) { return cellRandom(wrapCell(cell, count), context.seed + which); };
            const Vec2 inside = 0.5f + jitter * (Vec2(random(1), random(2)) - 0.5f);
            sites[i] = {(Vec2(cell) + inside) * cellSize - point, random(0)};
        }
        return sites;
    }
};

// The nearest site owns the point, and the stones' borders lie halfway between sites.
Mask stones(const Data& data, const MaskContext& context) {
    data.allowKeys({"count", "gap", "jitter"});
    const Scatter scatter{readCount(data.at("count")), data["jitter"].valueOr(0.8f), context};
    const float gap = data["gap"].valueOr(1.f);
    return [=](Vec2 p) {
        const auto sites = scatter.around(p);
        const auto own = std::ranges::min(sites, {}, [](const auto& site) { return glm::length(site.offset); });
        float border = kInfinity;
        for (const Scatter::Site& other : sites) {
            // Skips the point's own site, whose direction to itself can't be normalized.
            if (other.offset == own.offset) continue;
            const Vec2 across = glm::normalize(other.offset - own.offset);
            // Distance to the line halfway between two sites: with its own at (-2, 0) and another
            // at (6, 0), the point is 2 from the border. The smallest of these counts.
            border = std::min(border, glm::dot((own.offset + other.offset) / 2.f, across));
        }
        return Coverage{context.cover(gap / 2 - border), own.piece};
    };
}

Mask spots(const Data& data, const MaskContext& context) {
    data.allowKeys({"count", "radius", "share", "jitter", "stretch"});
    const Scatter scatter{readCount(data.at("count")), data["jitter"].valueOr(1.f), context};
    const Vec2 radii = readPair(data.at("radius"));
    const float share = data["share"].valueOr(1.f);
    const float stretch = data["stretch"].valueOr(1.f);
    return [=](Vec2 p) {
        Coverage best{0, 0};
        for (const auto& [offset, piece] : scatter.around(p)) {
            // The piece doubles as a lot: a share of 0.3 keeps about three sites in ten.
            if (piece >= share) continue;
            // Angle and radius both derive from the piece, so all points of a spot agree on them
            // without further random numbers.
            const Vec2 axis(std::cos(piece * 911), std::sin(piece * 911));
            const Vec2 local(glm::dot(offset, axis) / stretch, offset.x * axis.y - offset.y * axis.x);
            const float amount = context.cover(glm::length(local) - glm::mix(radii.x, radii.y, glm::fract(piece * 97)));
            // The strongest spot wins where several overlap. Kept pieces lie below the share, so
            // dividing spreads them over 0 to 1 again for choosing colours.
            if (amount > best.amount) best = {amount, piece / share};
        }
        return best;
    };
}

Mask stripes(const Data& data, const MaskContext& context) {
    data.allowKeys({"count", "share"});
    // Stripes per unit: a count of (4, 0) over 200 units gives 0.02, which is upright stripes 50
    // units apart. Whole counts meet at the picture's edges.
    const Vec2 frequency = data.at("count").as<Vec2>() / context.size;
    const std::optional<float> share = data["share"] ? std::optional(data["share"].as<float>()) : std::nullopt;
    return [=](Vec2 p) {
        const float phase = glm::fract(glm::dot(p, frequency));
        if (!share) return Coverage{0.5f - 0.5f * std::cos(2 * kPi * phase)};
        // Dividing by the frequency turns phase into units for cover. With stripes 50 apart and a
        // share of 0.5, the middle of a stripe is 0.25 / 0.02 = 12.5 units inside.
        return Coverage{context.cover((std::abs(phase - 0.5f) - *share / 2) / glm::length(frequency))};
    };
}

}  // namespace

Mask readMask(std::string_view kind, const Data& data, const MaskContext& context) {
    static const std::map<std::string_view, Mask (*)(const Data&, const MaskContext&)> kReaders = {
        {"rect", rect},     {"circle", circle}, {"polygon", polygon}, {"line", line},
        {"wedge", wedge},   {"text", text},     {"fade", fade},       {"noise", noise},
        {"bricks", bricks}, {"stones", stones}, {"spots", spots},     {"stripes", stripes},
    };
    const auto reader = kReaders.find(kind);
    return reader == kReaders.end() ? Mask() : reader->second(data, context);
}

// A "center" takes precedence over "from" and "to". One radius gives a round ramp, a pair an
// elliptical one.
std::function<float(Vec2)> readRamp(const Data& data) {
    if (data["center"]) {
        return [center = data["center"].as<Vec2>(), radii = readPair(data.at("radius"))](Vec2 p) {
            return clamp01(glm::length((p - center) / radii));
        };
    }
    const Vec2 from = data.at("from").as<Vec2>();
    const Vec2 along = data.at("to").as<Vec2>() - from;
    // Progress along the line, whatever the distance to its side: from (0, 0) to (10, 0), the
    // point (3, 7) gives 30 / 100 = 0.3.
    return [=](Vec2 p) { return clamp01(glm::dot(p - from, along) / glm::dot(along, along)); };
}

}  // namespace qv::bake
