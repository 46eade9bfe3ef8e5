/*
 * Makes the solid that a part describes: points, and polygons that refer to them by index.
 * makeSolid picks the maker by the part's key. Round and extruded makers lay rings of points along
 * an axis or path, join neighbouring rings with quads, and let close cap the tube and settle which
 * way it faces; cuboids turn each polygon outward as it is added. areaVector gives the direction
 * and size of a polygon, on which those orientation tests and triangulate rest.
 */
#include "tools/bake/model/Solid.h"

#include <algorithm>
#include <numeric>

#include "tools/bake/model/Architecture.h"

namespace qv::bake {
namespace {

using Ring = std::vector<int>;

constexpr int kDefaultSides = 8;
constexpr int kFewestFarSides = 4;
/// A far loft leaves out a ring that departs from its neighbours by less than this share of its radius.
constexpr float kFarRingTolerance = 0.3f;

/// Carries a point of the drawing plane (u, v) and a height along the axis into space.
Vec3 alongAxis(char axis, Vec2 point, float height) {
    // For x and y the plane's u, v and the height form a left-handed set, for z a right-handed
    // one. The same outline therefore winds differently by axis, which close puts right.
    if (axis == 'x') return {height, point.y, point.x};
    if (axis == 'y') return {point.x, height, point.y};
    return {point.x, point.y, height};
}

char axisOf(const Data& part, char fallback) {
    const std::string axis = part["axis"].valueOr(std::string(1, fallback));
    if (axis != "x" && axis != "y" && axis != "z") part["axis"].fail("an axis is x, y or z");
    return axis[0];
}

int sidesOf(const Data& part, Detail detail) {
    const int sides = part["sides"].valueOr(kDefaultSides);
    if (sides < 3) part["sides"].fail("a round part needs three sides or more");
    // Far off, 12 sides become 6 and 6 become 4. The outer minimum keeps a three-sided part at 3
    // rather than raising it to 4.
    return detail == Detail::Near ? sides : std::min(sides, std::max(kFewestFarSides, sides / 2));
}

// Far solids get no bevels, which also saves their extra rings and strips.
float bevelOf(const Data& part, Detail detail) {
    return detail == Detail::Near ? part["bevel"].valueOr(0.f) : 0.f;
}

/// A closed curve of radius 1 with flats at the top and the bottom; a roundness above 2 tends to a square.
std::vector<Vec2> circle(int sides, float roundness = 2) {
    // Few sides would look thinner than many if all had their corners on the same circle.
    const float fullness = sides <= kFewestFarSides ? 1.2f : 1;
    std::vector<Vec2> points;
    for (int i = 0; i < sides; ++i) {
        // The half step puts the corners to either side of the top, so four sides give an upright
        // square and not a diamond.
        const float angle = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        const Vec2 point{std::sin(angle), std::cos(angle)};
        // The power is taken of absolute values and the sign put back, as a negative base has no
        // real fractional power. A roundness of 4 takes the root: 0.71 at 45 degrees becomes 0.84,
        // nearer the square's corner.
        points.push_back(glm::sign(point) * glm::pow(glm::abs(point), Vec2(2 / roundness)) * fullness);
    }
    return points;
}

int addPoint(Solid& solid, Solid::Point point) {
    solid.points.push_back(std::move(point));
    return static_cast<int>(solid.points.size()) - 1;
}

// Rings made from one outline match index by index, which join relies on. A scale of 0 puts the
// whole ring in one point but keeps its count.
Ring addRing(Solid& solid, char axis, std::span<const Vec2> outline, float height, float scale = 1) {
    Ring ring;
    for (const Vec2 point : outline) ring.push_back(addPoint(solid, {alongAxis(axis, point * scale, height)}));
    return ring;
}

// Both rings must have the same number of points. Each quad runs forward along `from` and back
// along `to`, and the last one wraps round to the first point.
void join(Solid& solid, const Ring& from, const Ring& to, bool isBevel = false) {
    for (size_t i = 0; i < from.size(); ++i) {
        const size_t next = (i + 1) % from.size();
        solid.polygons.push_back({{from[i], from[next], to[next], to[i]}, isBevel});
    }
}

std::vector<Vec3> positionsOf(const Solid& solid, const Solid::Polygon& polygon) {
    std::vector<Vec3> positions;
    for (const int point : polygon.points) positions.push_back(solid.points[point].position);
    return positions;
}

/// Caps a tube, and turns it inside out if it was drawn the wrong way round, so that sources need not care.
void close(Solid& solid, Ring first, const Ring& last, bool keepCaps) {
    // Polygons that share an edge must run along it in opposite directions. The sides follow the
    // first ring forward, so its cap is reversed, while the last ring serves as it is.
    std::ranges::reverse(first);
    solid.polygons.push_back({first});
    solid.polygons.push_back({last});

    // Sums six times the signed volume of the pyramids from point 0 to each polygon; just the sign
    // matters. That holds for a closed surface, so the caps are added even when they are to go
    // again.
    float volume = 0;
    for (const Solid::Polygon& polygon : solid.polygons) {
        const std::vector<Vec3> positions = positionsOf(solid, polygon);
        volume += glm::dot(positions[0] - solid.points[0].position, areaVector(positions));
    }
    if (volume < 0) {
        for (Solid::Polygon& polygon : solid.polygons) std::ranges::reverse(polygon.points);
    }
    // The caps were added last, so cutting two polygons off the end removes exactly them.
    if (!keepCaps) solid.polygons.resize(solid.polygons.size() - 2);
}

bool isOpen(const Data& part) {
    return part["open"].valueOr(false);
}

/// Adds a polygon of a convex solid around the origin, in whichever order faces away from it.
void addOutward(Solid& solid, Solid::Polygon polygon) {
    const std::vector<Vec3> positions = positionsOf(solid, polygon);
    // The points of a flat polygon all have the same product with its normal, so testing the first
    // is enough.
    if (glm::dot(areaVector(positions), positions[0]) < 0) std::ranges::reverse(polygon.points);
    solid.polygons.push_back(std::move(polygon));
}

/// Each corner has three points, one for each face that meets there; without a bevel they fall together.
Solid cuboid(Vec3 center, Vec3 size, const Data& part, Detail detail) {
    // The absolute value lets a block name its two corners in any order.
    const Vec3 half = glm::abs(size) / 2.f;
    // At most 0.9 of the smallest half size, so that opposite bevels leave some of the face
    // between them: a board 0.1 thick gets 0.045 at most.
    const float bevel = std::min(bevelOf(part, detail), 0.9f * std::min({half.x, half.y, half.z}));
    Solid solid;
    for (int corner = 0; corner < 8; ++corner) {
        // The corner's bits are its signs, with x lowest: corner 5 lies at +x, -y, +z.
        const Vec3 sign{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
        for (int face = 0; face < 3; ++face) {
            Vec3 reach = half - bevel;
            // The point for a face lies at full reach along that face's axis and is drawn in by
            // the bevel along the other two.
            reach[face] = half[face];
            addPoint(solid, {sign * reach});
        }
    }

    // Follows the order in which the loops above added the points: corner 5, face 1 is point 16.
    const auto at = [](int corner, int face) { return corner * 3 + face; };
    for (int axis = 0; axis < 3; ++axis) {
        const int second = (axis + 1) % 3, third = (axis + 2) % 3;
        // The corner bits of the three axes; combining b and c walks round a face that lies across
        // `axis`.
        const int a = 1 << axis, b = 1 << second, c = 1 << third;
        for (const int side : {0, a}) {
            // For axis 0 the two faces are corners 0, 2, 6, 4 and 1, 3, 7, 5. One of them winds
            // inward, and addOutward reverses it.
            addOutward(solid, {{at(side, axis), at(side | b, axis), at(side | b | c, axis), at(side | c, axis)}});
        }
        if (bevel <= 0) continue;
        // The four edges parallel to `axis`. Each strip links the points of the two faces that
        // meet there.
        for (const int edge : {0, b, c, b | c}) {
            addOutward(solid, {{at(edge, second), at(edge | a, second), at(edge | a, third), at(edge, third)}, true});
        }
    }
    for (int corner = 0; corner < 8 && bevel > 0; ++corner) {
        addOutward(solid, {{at(corner, 0), at(corner, 1), at(corner, 2)}, true});
    }

    // The taper and the move to the centre come last, because addOutward needs the solid to lie
    // around the origin.
    const Vec2 taper = part["taper"].valueOr(Vec2(1));
    for (Solid::Point& point : solid.points) {
        // The bottom keeps its size and the top takes the taper: with [0.5, 1], x is scaled by
        // 0.75 at half height.
        const Vec2 scale = blend(Vec2(1), taper, point.position.y / (2 * half.y) + 0.5f);
        point.position = center + point.position * Vec3(scale.x, 1, scale.y);
    }
    return solid;
}

Solid box(const Data& size, const Data& part, Detail detail) {
    return cuboid(kZero, size.as<Vec3>(), part, detail);
}

Solid block(const Data& corners, const Data& part, Detail detail) {
    const std::vector<Data>& n = corners.items();
    if (n.size() != 6) corners.fail("a block is [x0, y0, z0, x1, y1, z1]");
    const Vec3 from{n[0].as<float>(), n[1].as<float>(), n[2].as<float>()};
    const Vec3 to{n[3].as<float>(), n[4].as<float>(), n[5].as<float>()};
    return cuboid((from + to) / 2.f, to - from, part, detail);
}

/// `profile` holds (radius, height) pairs. A step that slants both ways over less than `bevel` counts as a bevel.
Solid revolved(std::span<const Vec2> profile, const Data& part, Detail detail) {
    const std::vector<Vec2> outline = circle(sidesOf(part, detail));
    const char axis = axisOf(part, 'y');
    // A bevel at 45 degrees is 1.41 times as long as its width, so 1.5 lets it count. Without a
    // bevel this is 0, and no step is shorter.
    const float longestBevel = 1.5f * bevelOf(part, detail);
    Solid solid{.points = {}, .polygons = {}, .isRound = true};
    std::vector<Ring> rings;
    for (const Vec2 step : profile) rings.push_back(addRing(solid, axis, outline, step.y, step.x));
    for (size_t i = 1; i < rings.size(); ++i) {
        join(solid, rings[i - 1], rings[i], glm::distance(profile[i - 1], profile[i]) < longestBevel);
    }
    // A profile that ends where it began, as for a ring, closes on itself and needs no caps.
    close(solid, rings.front(), rings.back(), !isOpen(part) && profile.front() != profile.back());
    return solid;
}

Solid cylinder(const Data& size, const Data& part, Detail detail) {
    const auto [radius, half] = std::pair(size.as<Vec2>().x, size.as<Vec2>().y / 2);
    const float bevel = bevelOf(part, detail);
    if (bevel <= 0) return revolved(std::vector<Vec2>{{radius, -half}, {radius, half}}, part, detail);
    // From bottom to top: radius 1, height 2 and bevel 0.1 give (0.9, -1), (1, -0.9), (1, 0.9),
    // (0.9, 1).
    const std::vector<Vec2> profile{
        {radius - bevel, -half}, {radius, bevel - half}, {radius, half - bevel}, {radius - bevel, half}};
    return revolved(profile, part, detail);
}

Solid lathe(const Data& steps, const Data& part, Detail detail) {
    std::vector<Vec2> profile;
    for (const Data& step : steps.items()) profile.push_back(step.as<Vec2>());
    if (profile.size() < 2) steps.fail("a lathe needs two [radius, height] pairs or more");
    return revolved(profile, part, detail);
}

Solid sphere(const Data& radius, const Data& part, Detail detail) {
    // Eight sides give 5 bands, four would give 2 and are raised to 3.
    const int bands = std::max(3, sidesOf(part, detail) * 5 / 8);
    std::vector<Vec2> profile;
    for (int i = 0; i <= bands; ++i) {
        const float angle = kPi * static_cast<float>(i) / static_cast<float>(bands);
        // The poles get a radius of exactly 0, since the sine of a rounded pi is not quite 0 and
        // would leave a tiny hole or cap.
        profile.emplace_back(i % bands == 0 ? 0 : std::sin(angle), -std::cos(angle));
    }
    Solid solid = revolved(profile, part, detail);
    // The unit sphere is stretched afterwards, so the three radii follow x, y and z whatever the
    // part's axis.
    for (Solid::Point& point : solid.points) point.position *= radius.as<Vec3>();
    return solid;
}

/// A point [u, v, r] is a corner rounded off over the length r.
std::vector<Vec2> readOutline(const Data& points, Detail detail) {
    const std::vector<Data>& items = points.items();
    std::vector<Vec2> corners;
    for (const Data& item : items) {
        if (item.items().size() < 2) item.fail("a point of an outline is [u, v] or [u, v, rounding]");
        corners.emplace_back(item.items()[0].as<float>(), item.items()[1].as<float>());
    }
    if (corners.size() < 3) points.fail("an outline needs three points or more");
    // Far off the roundings are ignored and the bare corners stay.
    if (detail == Detail::Far) return corners;

    std::vector<Vec2> outline;
    for (size_t i = 0; i < corners.size(); ++i) {
        if (items[i].items().size() == 2) {
            outline.push_back(corners[i]);
            continue;
        }
        const float rounding = items[i].items()[2].as<float>();
        const Vec2 back = glm::normalize(corners[(i + corners.size() - 1) % corners.size()] - corners[i]) * rounding;
        const Vec2 ahead = glm::normalize(corners[(i + 1) % corners.size()] - corners[i]) * rounding;
        // The middle point is that of a quadratic curve from one end to the other with the corner
        // as its control point. A right angle rounded by 1 passes 0.25 in from each side.
        outline.insert(outline.end(), {corners[i] + back, corners[i] + (back + ahead) / 4.f, corners[i] + ahead});
    }
    return outline;
}

// Moves each edge inward by `distance` and returns one point for each point of the outline, so the
// two rings can be joined.
std::vector<Vec2> inset(std::span<const Vec2> outline, float distance) {
    constexpr float kSharpestMitre = 0.4f;
    std::vector<Vec3> flat;
    for (const Vec2 point : outline) flat.emplace_back(point, 0);
    // The sign of the area tells which way the outline runs, so that `inward` is right for either.
    const float turn = glm::sign(areaVector(flat).z);
    const auto inward = [&](Vec2 from, Vec2 to) { return glm::normalize(Vec2(from.y - to.y, to.x - from.x)) * turn; };

    std::vector<Vec2> result;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 before = inward(outline[(i + outline.size() - 1) % outline.size()], outline[i]);
        const Vec2 after = inward(outline[i], outline[(i + 1) % outline.size()]);
        // Dividing by 1 plus the cosine shifts both edges by the full distance: at a square's
        // corner the point moves by it along each side. The lower limit on the divisor stops a
        // sharp spike from throwing its point far away.
        result.push_back(outline[i] +
                         (before + after) * distance / std::max(1 + glm::dot(before, after), kSharpestMitre));
    }
    return result;
}

Solid extrusion(const Data& points, const Data& part, Detail detail) {
    const std::vector<Vec2> outline = readOutline(points, detail);
    const char axis = axisOf(part, 'x');
    const float half = part.at("depth").as<float>() / 2;
    // With at most half the depth, the two inner rings can meet in the middle but not pass each
    // other.
    const float bevel = std::min(bevelOf(part, detail), half);

    Solid solid;
    // Depth 1 and bevel 0.1 put these rings at -0.4 and 0.4, and the inset faces at -0.5 and 0.5.
    Ring first = addRing(solid, axis, outline, bevel - half);
    Ring last = addRing(solid, axis, outline, half - bevel);
    join(solid, first, last);
    if (bevel > 0) {
        const std::vector<Vec2> face = inset(outline, part["inset"].valueOr(bevel));
        const Ring back = addRing(solid, axis, face, -half), front = addRing(solid, axis, face, half);
        // Both strips run the same way along the axis as the middle one. close flips the whole
        // solid or nothing, so a strip in the other direction would stay inside out.
        join(solid, back, first, true);
        join(solid, last, front, true);
        // The caps belong on the outermost rings, which are now the inset ones.
        first = back;
        last = front;
    }
    close(solid, first, last, !isOpen(part));
    return solid;
}

// One ring of a loft. An empty bone or colour leaves the choice to the part's style.
struct Section {
    Vec3 center;
    Vec2 radii;
    Data bone, color;
};

/// [x, y, z, radius] or [x, y, z, width radius, depth radius, bone, colour]; a bone or colour holds until the next.
std::vector<Section> readSections(const Data& rows) {
    std::vector<Section> sections;
    Data bone, color;
    for (const Data& row : rows.items()) {
        const std::vector<Data>& n = row.items();
        if (n.size() < 4) row.fail("a ring of a loft is [x, y, z, radius, second radius, bone, colour]");
        if (n.size() > 5 && n[5]) bone = n[5];
        if (n.size() > 6 && n[6]) color = n[6];
        // With four numbers the radius in the fourth serves for both directions.
        const Vec2 radii{n[3].as<float>(), n[n.size() > 4 ? 4 : 3].as<float>()};
        sections.push_back({{n[0].as<float>(), n[1].as<float>(), n[2].as<float>()}, radii, bone, color});
    }
    if (sections.size() < 2) rows.fail("a loft needs two rings or more");
    return sections;
}

void dropSlightSections(std::vector<Section>& sections) {
    const auto textOf = [](const Data& value) { return value.valueOr(std::string()); };
    // Goes from the back, so that erasing leaves the indices still to come valid, and `after` is
    // the nearest ring that was kept. The first and last rings stay. readSections ensures two or
    // more, so the start cannot wrap below zero.
    for (size_t i = sections.size() - 2; i > 0; --i) {
        const Section &before = sections[i - 1], &ring = sections[i], &after = sections[i + 1];
        const bool isJoint = textOf(ring.bone).find('+') != std::string::npos;
        // A ring at a joint stays because the tube bends there, and one next to a change of colour
        // stays so that the change keeps its place.
        if (isJoint || textOf(before.color) != textOf(after.color)) continue;
        const float share = glm::distance(before.center, ring.center) / glm::distance(before.center, after.center);
        // How far the ring lies from the straight line between its neighbours, in position plus in
        // radii. With both radii 0.1 the limit is about 0.042.
        const float departure = glm::distance(blend(before.center, after.center, share), ring.center) +
                                glm::distance(blend(before.radii, after.radii, share), ring.radii);
        if (departure < kFarRingTolerance * glm::length(ring.radii)) sections.erase(sections.begin() + i);
    }
}

/// Rings lie across `axis` when the part names one, and otherwise turn with the path.
Solid loft(const Data& rows, const Data& part, Detail detail) {
    std::vector<Section> sections = readSections(rows);
    if (detail == Detail::Far) dropSlightSections(sections);
    const std::vector<Vec2> outline = circle(sidesOf(part, detail), part["round"].valueOr(2.f));
    // Halfway between the direction of arrival and that of departure. At either end one difference
    // is a zero vector, and the other alone sets the heading.
    const auto headingAt = [&](size_t i) {
        const Vec3 center = sections[i].center;
        return normalized(normalized(center - sections[i > 0 ? i - 1 : 0].center) +
                          normalized(sections[std::min(i + 1, sections.size() - 1)].center - center));
    };

    Solid solid{.points = {}, .polygons = {}, .isRound = true};
    std::vector<Ring> rings;
    // A path that sets out along x would leave nothing of kRight once the heading is taken out, so
    // it starts from kForward.
    Vec3 width = std::abs(headingAt(0).x) > 0.9f ? kForward : kRight;
    for (size_t i = 0; i < sections.size(); ++i) {
        const Vec3 heading = headingAt(i);
        // Carries the width over from the ring before and removes just its part along the heading,
        // so the tube does not twist between rings.
        width = normalized(width - heading * glm::dot(width, heading));
        Ring& ring = rings.emplace_back();
        for (const Vec2 point : outline) {
            const Vec2 reach = point * sections[i].radii;
            const Vec3 offset = part["axis"] ? alongAxis(axisOf(part, 'y'), reach, 0)
                                             : width * reach.x + glm::cross(heading, width) * reach.y;
            ring.push_back(addPoint(solid, {sections[i].center + offset, sections[i].bone, sections[i].color}));
        }
        if (i > 0) join(solid, rings[i - 1], rings[i]);
    }
    close(solid, rings.front(), rings.back(), !isOpen(part));
    return solid;
}

// A single face with one side: the order of the corners alone decides where it looks, as neither
// close nor addOutward is used.
Solid flatSolid(std::span<const Vec3> corners) {
    Solid solid;
    Ring ring;
    for (const Vec3 corner : corners) ring.push_back(addPoint(solid, {corner}));
    solid.polygons.push_back({ring});
    return solid;
}

Solid plane(const Data& size, const Data&, Detail) {
    const Vec2 half = size.as<Vec2>() / 2.f;
    // In this order the face looks along +y.
    return flatSolid(
        std::vector<Vec3>{{-half.x, 0, -half.y}, {-half.x, 0, half.y}, {half.x, 0, half.y}, {half.x, 0, -half.y}});
}

Solid polygon(const Data& points, const Data&, Detail) {
    std::vector<Vec3> corners;
    for (const Data& point : points.items()) corners.push_back(point.as<Vec3>());
    if (corners.size() < 3) points.fail("a polygon needs three points or more");
    return flatSolid(corners);
}

// Ties a part's key to the function that builds its solid; the key's own value is passed as
// `value`.
struct Maker {
    std::string_view key;
    Solid (*make)(const Data& value, const Data& part, Detail detail);
};

// The order settles a part with several of these keys: the first one found here wins, and the
// others are ignored.
constexpr Maker kMakers[] = {
    {"box", box},
    {"block", block},
    {"cylinder", cylinder},
    {"lathe", lathe},
    {"sphere", sphere},
    {"extrude", extrusion},
    {"loft", loft},
    {"plane", plane},
    {"polygon", polygon},
    {"wall", architecture::wall},
    {"frames", architecture::frames},
    {"stairs", architecture::stairs},
    {"terrain", architecture::terrain},
};

// Words that shape a solid but make none by themselves.
constexpr std::string_view kModifiers[] = {"axis", "sides",  "bevel", "inset", "taper", "depth", "round",
                                           "open", "height", "holes", "cells", "hills", "bumps", "bands"};

}  // namespace

std::optional<Solid> makeSolid(const Data& part, Detail detail) {
    for (const Maker& maker : kMakers) {
        if (const Data& value = part[maker.key]) return maker.make(value, part, detail);
    }
    // A part without a maker's key is no error here: it may be a group or a marker.
    return std::nullopt;
}

bool isSolidKey(std::string_view key) {
    return std::ranges::count(kMakers, key, &Maker::key) + std::ranges::count(kModifiers, key) > 0;
}

Vec3 areaVector(std::span<const Vec3> polygon) {
    Vec3 sum = kZero;
    // A fan of cross products from the first point. The result is twice the area long and points
    // to where the polygon runs anticlockwise: a unit square gives length 2. Triangles that run
    // backward in a hollow subtract, so hollow outlines work too, and fewer than three points give
    // zero.
    for (size_t i = 2; i < polygon.size(); ++i) sum += glm::cross(polygon[i - 1] - polygon[0], polygon[i] - polygon[0]);
    return sum;
}

// Cuts off one corner at a time, which suits hollow polygons as well. The triangles hold indices
// into `polygon`, keep its winding, and number two fewer than its points; fewer than three points
// give none.
std::vector<std::array<int, 3>> triangulate(std::span<const Vec3> polygon) {
    const Vec3 normal = areaVector(polygon);
    const auto side = [&](int a, int b, int c) {
        // Positive when a, b, c turn the same way as the whole polygon, whichever way it faces.
        return glm::dot(glm::cross(polygon[b] - polygon[a], polygon[c] - polygon[a]), normal);
    };
    std::vector<int> left(polygon.size());
    std::iota(left.begin(), left.end(), 0);
    const auto cornerAt = [&](size_t i) {
        return std::array{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    };
    const auto isEar = [&](std::array<int, 3> corner) {
        const int a = corner[0], b = corner[1], c = corner[2];
        // An ear bulges outward and has no other remaining point inside it or on its border, so
        // cutting it off leaves a sound outline.
        return side(a, b, c) > 0 && std::ranges::none_of(left, [&](int p) {
                   return p != a && p != b && p != c && side(a, b, p) >= 0 && side(b, c, p) >= 0 && side(c, a, p) >= 0;
               });
    };

    std::vector<std::array<int, 3>> triangles;
    while (left.size() >= 3) {
        // If no ear is found the search stops at the last corner, which is then cut regardless.
        // Each round thus removes one point, and the loop ends.
        size_t ear = 0;
        while (ear + 1 < left.size() && !isEar(cornerAt(ear))) ++ear;
        // Must come before the erasure, as cornerAt reads the neighbours from `left`.
        triangles.push_back(cornerAt(ear));
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    return triangles;
}

}  // namespace qv::bake
