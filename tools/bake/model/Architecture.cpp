/*
 * Builds walls, frames, stairs and hilly ground as solids from lists of numbers. The first three
 * draw clockwise outlines on an upright plane, from which Elevation makes a front, a back and the
 * bands between them; an edge path looks to its left, so its direction decides which way a band
 * faces. Walls go from hole to hole in rising order and need the holes apart. Terrain instead lays
 * a square grid of points whose heights come from the highest hill, and keeps the triangles that
 * rise above zero.
 */
#include "tools/bake/model/Architecture.h"

#include <utility>

#include "tools/bake/texture/Noise.h"

namespace qv::bake::architecture {
namespace {

using Outline = std::vector<Vec2>;

constexpr float kWallDepth = 0.3f;
constexpr int kArchSegments = 6;
/// A frame reaches this far into its hole, and so hides the wall's own reveal.
constexpr float kFrameLip = 0.03f;
constexpr float kRiser = 0.2f;

/// At least `count` numbers; missing ones up to `padded` are zero.
std::vector<float> numbersOf(const Data& list, size_t count, size_t padded, std::string_view form) {
    std::vector<float> numbers;
    for (const Data& item : list.items()) numbers.push_back(item.as<float>());
    if (numbers.size() < count || numbers.size() > padded) list.fail("expected " + std::string(form));
    numbers.resize(padded);
    return numbers;
}

struct Hole {
    float left, right, bottom, top;
    /// How much of the height is arched.
    float arch;

    // Top and arch change by the same amount, so the height at which the arch begins stays put. A
    // doorway keeps its bottom at zero, a square head stays square, and a negative amount shrinks
    // the hole.
    Hole grown(float by) const {
        return {left - by, right + by, bottom > 0 ? bottom - by : 0, top + by, arch > 0 ? arch + by : 0};
    }

    /// From the left jamb over to the right one.
    Outline head() const {
        if (arch == 0) return {{left, top}, {right, top}};
        Outline points;
        // Half an ellipse: the first point lies on the left jamb at top less arch, the middle one
        // at the top, and the last on the right jamb.
        for (int i = 0; i <= kArchSegments; ++i) {
            const float angle = kPi * static_cast<float>(i) / kArchSegments;
            points.emplace_back(glm::mix(left, right, (1 - std::cos(angle)) / 2), top - arch + arch * std::sin(angle));
        }
        return points;
    }

    /// Clockwise; a doorway's is open at the ground.
    Outline outline() const {
        Outline points = head();
        points.insert(points.begin(), {left, bottom});
        points.emplace_back(right, bottom);
        // Repeating the first point closes the path, so that addEdge also covers the sill.
        if (bottom > 0) points.emplace_back(left, bottom);
        return points;
    }
};

std::vector<Hole> readHoles(const Data& holes) {
    std::vector<Hole> result;
    for (const Data& hole : holes.items()) {
        const std::vector<float> n = numbersOf(hole, 4, 5, "[middle, width, bottom, top, arch]");
        // A hole with middle 2 and width 1 runs from 1.5 to 2.5, so the next one must begin beyond
        // 2.5. The wall's pieces would overlap otherwise.
        if (!result.empty() && n[0] - n[1] / 2 <= result.back().right) hole.fail("holes go in order, and do not touch");
        result.push_back({n[0] - n[1] / 2, n[0] + n[1] / 2, n[2], n[3], n[4]});
    }
    return result;
}

/// Builds a solid from outlines that are drawn clockwise on an upright plane: along a line, and up.
class Elevation {
public:
    // back_ is half the depth, so the two faces lie equally far from the line.
    Elevation(Vec3 start, Vec3 end, float depth)
        : length(glm::distance(start, end)),
          start_(start),
          along_(normalized(end - start)),
          back_(glm::cross(along_, kUp) * depth / 2.f) {}

    static Elevation read(const Data& line, const Data& part) {
        const std::vector<float> n = numbersOf(line, 4, 4, "[x0, z0, x1, z1]");
        return {{n[0], 0, n[1]}, {n[2], 0, n[3]}, part["depth"].valueOr(kWallDepth)};
    }

    /// The outline on both faces.
    void addFaces(Outline outline) {
        // Piers repeat corners where a neighbour has no sill, no arch or no size at all. Equal
        // neighbours are removed here, so callers may pass such outlines as they are.
        outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
        if (outline.back() == outline.front()) outline.pop_back();
        std::vector<Vec3> front;
        std::vector<Vec3> back;
        for (const Vec2 point : outline) {
            front.push_back(place(point) - back_);
            // Inserted at the front, which reverses the order and makes this face look the other
            // way.
            back.insert(back.begin(), place(point) + back_);
        }
        addPolygon(front);
        addPolygon(back);
    }

    /// The band between the faces along a path, looking to the path's left.
    void addEdge(const Outline& path) {
        for (size_t i = 1; i < path.size(); ++i) {
            const Vec3 from = place(path[i - 1]);
            const Vec3 to = place(path[i]);
            addPolygon({from - back_, from + back_, to + back_, to - back_});
        }
    }

    float length;
    Solid solid;

private:
    Vec3 place(Vec2 point) const { return start_ + along_ * point.x + kUp * point.y; }

    void addPolygon(const std::vector<Vec3>& corners) {
        // Every polygon gets points of its own, even where it meets another.
        Solid::Polygon& polygon = solid.polygons.emplace_back();
        for (const Vec3 corner : corners) {
            polygon.points.push_back(static_cast<int>(solid.points.size()));
            solid.points.push_back({corner});
        }
    }

    Vec3 start_;
    Vec3 along_;
    Vec3 back_;
};

Outline reversed(Outline outline) {
    std::ranges::reverse(outline);
    return outline;
}

/// The wall between two holes. It has a corner wherever a neighbour has one, so that no crack can open.
Outline pier(const Hole& before, const Hole& after, float height) {
    return {{before.right, 0},
            {before.right, before.bottom},
            {before.right, before.top - before.arch},
            {before.right, height},
            {after.left, height},
            {after.left, after.top - after.arch},
            {after.left, after.bottom},
            {after.left, 0}};
}

/// Adds what lies above and below a hole. One that reaches the wall's top is a gap.
void surround(Elevation& wall, const Hole& hole, float height) {
    if (hole.bottom > 0)
        wall.addFaces({{hole.left, 0}, {hole.left, hole.bottom}, {hole.right, hole.bottom}, {hole.right, 0}});
    if (hole.top < height) {
        // The head runs backwards from right to left, then up and over the wall's top, which keeps
        // the lintel clockwise.
        Outline lintel = reversed(hole.head());
        lintel.insert(lintel.end(), {{hole.left, height}, {hole.right, height}});
        wall.addFaces(lintel);
        // A clockwise path looks outwards, so the hole's outline is reversed to look into the
        // opening. A doorway's outline is open, and leaves no band across the ground.
        wall.addEdge(reversed(hole.outline()));
        return;
    }
    // Down the left side, over the sill if there is one, and up the right, so that these bands
    // also look into the gap. Nothing closes it at the top.
    wall.addEdge({{hole.left, height}, {hole.left, hole.bottom}});
    if (hole.bottom > 0) wall.addEdge({{hole.left, hole.bottom}, {hole.right, hole.bottom}});
    wall.addEdge({{hole.right, hole.bottom}, {hole.right, height}});
}

struct Hill {
    Vec2 center;
    Vec2 radii;
    float height;
    /// The share of the radius that is level.
    float plateau;
};

/// The highest hill decides. Bumps roughen only slopes, so that plateaus can be built on.
float heightAt(Vec2 point, const std::vector<Hill>& hills, float bumps) {
    constexpr float kNoiseMetres = 256;
    const float bump = 2 * cloudNoise(point / kNoiseMetres, {12, 12}, 3, 1) - 1;
    float height = 0;
    for (const Hill& hill : hills) {
        // The edges are given from the rim inwards, so share is 1 on the plateau and 0 from the
        // rim on.
        const float share = glm::smoothstep(1.f, hill.plateau, glm::length((point - hill.center) / hill.radii));
        // The factor 4 * share * (1 - share) is 1 halfway up and 0 at foot and plateau. For a hill
        // of 10 with bumps 0.2 and a bump of 1, a share of 0.5 gives 10 * (0.5 + 0.2) = 7. Height
        // starts from zero, so bumps cannot dig below the ground.
        height = std::max(height, hill.height * (share + bumps * bump * 4 * share * (1 - share)));
    }
    return height;
}

}  // namespace

Solid wall(const Data& line, const Data& part, Detail) {
    Elevation wall = Elevation::read(line, part);
    const float height = part.at("height").as<float>();
    // The wall runs on by half its depth at both ends, so that two walls of equal depth that meet
    // at a right angle fill their corner. At the default depth, a line of 4 metres gives a wall of
    // 4.3.
    const float overhang = part["depth"].valueOr(kWallDepth) / 2;
    const float end = wall.length + overhang;

    // A hole without size stands for the neighbour at the wall's start, and another for the one at
    // its end. Their corners coincide, so a wall without holes becomes a plain rectangle.
    Hole before{-overhang, -overhang, 0, 0, 0};
    // The rim is the wall's outer edge, gathered up the start, along the top and down the end.
    Outline rim{{-overhang, 0}, {-overhang, height}};
    for (Hole hole : readHoles(part["holes"])) {
        if (hole.bottom >= height) continue;
        if (hole.top >= height) {
            // A hole that reaches the top is cut off there and loses its arch, so that the piers
            // beside it find corners that match.
            hole = {hole.left, hole.right, hole.bottom, height, 0};
            rim.emplace_back(hole.left, height);
            // A gap breaks the top edge: the path so far is added, and a new one begins on the
            // gap's far side.
            wall.addEdge(std::exchange(rim, {{hole.right, height}}));
        }
        wall.addFaces(pier(before, hole, height));
        surround(wall, hole, height);
        before = hole;
    }
    wall.addFaces(pier(before, {end, end, 0, 0, 0}, height));
    rim.insert(rim.end(), {{end, height}, {end, 0}});
    wall.addEdge(rim);
    return std::move(wall.solid);
}

Solid frames(const Data& line, const Data& part, Detail) {
    Elevation frames = Elevation::read(line, part);
    for (const Hole& hole : readHoles(part["holes"])) {
        const Outline inner = hole.grown(-kFrameLip).outline();
        const Outline outer = hole.grown(part.at("inset").as<float>()).outline();
        // Inner and outer points are joined by index, so their numbers must agree. With a sill at
        // 0.05 and an inset of 0.1 the outer bottom falls to -0.05, its outline loses the closing
        // point, and the frame is refused.
        if (inner.size() != outer.size()) part.fail("a frame reaches below its wall");
        for (size_t i = 1; i < inner.size(); ++i) frames.addFaces({outer[i - 1], outer[i], inner[i], inner[i - 1]});
        frames.addEdge(outer);
        // The outer edge looks away from the hole; the inner one is reversed to look into it.
        frames.addEdge(reversed(inner));
    }
    return std::move(frames.solid);
}

Solid stairs(const Data& size, const Data&, Detail) {
    const Vec3 extent = size.as<Vec3>();
    // The riser is adjusted to fit: a rise of 1.25 gives 6 steps of about 0.21. Even the lowest
    // flight has one step.
    const int count = std::max(static_cast<int>(std::round(extent.y / kRiser)), 1);
    const Vec2 step = Vec2(extent.z, extent.y) / static_cast<float>(count);
    Outline outline;
    // Two points for each step, the foot and the top of its riser. The outline's path is not
    // closed, so the underside gets no band.
    for (int i = 0; i < count; ++i) outline.insert(outline.end(), {step * Vec2(i, i), step * Vec2(i, i + 1)});
    outline.insert(outline.end(), {{extent.z, extent.y}, {extent.z, 0}});

    Elevation flight(kZero, kForward, extent.x);
    flight.addFaces(outline);
    flight.addEdge(outline);
    return std::move(flight.solid);
}

Solid terrain(const Data& extent, const Data& part, Detail) {
    const std::vector<float> corners = numbersOf(extent, 4, 4, "[x0, z0, x1, z1]");
    const int cells = part.at("cells").as<int>();
    std::vector<Hill> hills;
    for (const Data& hill : part["hills"].items()) {
        const std::vector<float> n = numbersOf(hill, 5, 6, "[x, z, x radius, z radius, height, plateau]");
        hills.push_back({{n[0], n[1]}, {n[2], n[3]}, n[4], n[5]});
    }

    Solid solid{.points = {}, .polygons = {}, .isRound = true};
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= cells; ++column) {
            const Vec2 share = Vec2(column, row) / static_cast<float>(cells);
            const Vec2 place = glm::mix(Vec2(corners[0], corners[1]), Vec2(corners[2], corners[3]), share);
            Solid::Point point{{place.x, heightAt(place, hills, part["bumps"].valueOr(0.f)), place.y}};
            for (const Data& band : part["bands"].items()) {
                // The last band that the point reaches wins, so bands belong in rising order.
                if (point.position.y >= band.at("from").as<float>()) point.color = band.at("color");
            }
            solid.points.push_back(std::move(point));
        }
    }
    for (int cell = 0; cell < cells * cells; ++cell) {
        // Rows have one more point than cells, so each finished row shifts the index by one. With
        // 4 cells a side, cell 5 lies in row 1 and column 1: near is 6 and far is 11.
        const int near = cell + cell / cells;
        const int far = near + cells + 1;
        for (const std::vector<int>& triangle :
             {std::vector{near, far, far + 1}, std::vector{near, far + 1, near + 1}}) {
            const bool rises =
                std::ranges::any_of(triangle, [&](int point) { return solid.points[point].position.y > 0; });
            // Triangles that lie wholly at zero are left out, so level ground around the hills has
            // no surface.
            if (rises) solid.polygons.push_back({triangle});
        }
    }
    return solid;
}

}  // namespace qv::bake::architecture
