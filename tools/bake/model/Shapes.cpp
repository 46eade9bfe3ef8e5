/*
 * Turns a tree of parts into placed, coloured and smoothed faces. Builder walks the tree: it
 * merges each part's style with the inherited one, makes its solid once, and works out a matrix
 * for every copy. Each copy's solid goes through a Finisher, which places the points, builds the
 * faces and then smooths them. The parts inside are added once per copy, with that copy's matrix
 * and the merged style. meshOf finally gathers the faces by material.
 */
#include "tools/bake/model/Shapes.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/gtc/color_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <map>

#include "engine/core/Random.h"

namespace qv::bake {
namespace {

// Members that styleOf keeps and hands down to the parts inside.
constexpr std::string_view kStyleKeys[] = {"material", "color", "shade", "alpha", "wear", "mottle",
                                           "smooth",   "tile",  "uv",    "bone",  "omit"};
// Members that a part may have but does not hand down; the parts inside feel them through the
// copy's matrix, or by being left out along with it.
constexpr std::string_view kPlacingKeys[] = {"parts", "at",   "turn",   "scale", "mirror", "flip",    "repeat",
                                             "step",  "spin", "places", "only",  "rough",  "scatter", "drop"};

constexpr float kRoundSmoothingAngle = 65;
/// What worn edges tend to: bare, bright metal.
constexpr Vec3 kWornColor{0.9f, 0.9f, 0.88f};
/// Points closer than this, in metres, are one.
constexpr float kWeldDistance = 1e-5f;

using Spot = std::array<long, 3>;

// Rounds to a grid of kWeldDistance, so that a position can be a map key: 0.00012 becomes step 12.
Spot spotOf(Vec3 position) {
    const Vec3 steps = position / kWeldDistance;
    return {std::lround(steps.x), std::lround(steps.y), std::lround(steps.z)};
}

/// Three numbers in [-1, 1] that depend on the place alone, so that coinciding points stay together.
Vec3 noiseAt(Vec3 position) {
    uint64_t state = 0;
    // The factor of 0.01 widens the grid's cells to a millimetre, and points in one cell share
    // their noise. Negative steps wrap around as unsigned numbers, which is well defined.
    for (const long step : spotOf(position * 0.01f)) state = (state + step) * 0x9e3779b97f4a7c15u ^ state >> 29;
    Vec3 noise;
    for (int i = 0; i < 3; ++i) {
        // Adding 1 gets the state away from zero. At the origin it starts at 0, and without the 1
        // all three numbers would be -1.
        state = (state ^ state >> 31) * 0xbf58476d1ce4e5b9u + 1;
        // The top 16 bits run from 0 to 65535, which gives -1 to just under 1.
        noise[i] = static_cast<float>(state >> 48) / 32768 - 1;
    }
    return noise;
}

/// "x", "+x" or "-x", and likewise for the other axes.
Vec3 directionOf(const Data& name) {
    const std::string& text = name.text();
    // The last character picks the axis and the first the sign: "-y" gives axis 1 and (0, -1, 0).
    // Empty text becomes -1 and fails below.
    const int axis = text.empty() ? -1 : text.back() - 'x';
    if (axis < 0 || axis > 2) name.fail("expected an axis such as x or -y");
    Vec3 direction = kZero;
    direction[axis] = text.front() == '-' ? -1 : 1;
    return direction;
}

// The sign of the axis makes no difference: "x" and "-x" both scale by (-1, 1, 1).
Mat4 mirrorMatrix(const Data& axis) {
    return glm::scale(Mat4(1), kOne - 2.f * glm::abs(directionOf(axis)));
}

/// [x, y, z], then optionally a yaw and a scale.
Mat4 placeMatrix(const Data& place) {
    const std::vector<Data>& n = place.items();
    if (n.size() < 3) place.fail("a place is [x, y, z, yaw, scale]");
    return composeMatrix({n[0].as<float>(), n[1].as<float>(), n[2].as<float>()},
                         aroundAxis(kUp, n.size() > 3 ? n[3].as<float>() : 0), n.size() > 4 ? n[4].as<Vec3>() : kOne);
}

// Replaces the copies by every pairing with a placement, which acts after what the copy already
// does: 2 copies and 3 placements give 6. An empty list of placements leaves no copies, and so
// none of the parts inside either.
void multiply(std::vector<Mat4>& copies, const std::vector<Mat4>& placements) {
    std::vector<Mat4> result;
    for (const Mat4& placement : placements) {
        for (const Mat4& copy : copies) result.push_back(placement * copy);
    }
    copies = std::move(result);
}

/// `count` places at random `within` a rectangle [x0, z0, x1, z1] and `outside` another, each with its own yaw and
/// size.
std::vector<Mat4> scatteredPlaces(const Data& scatter) {
    constexpr int kTriesPerPlace = 100;
    scatter.allowKeys({"count", "within", "outside", "sizes", "seed"});
    const Vec4 within = scatter.at("within").as<Vec4>();
    // The default rectangle has no interior, and the strict comparisons below then reject nothing.
    const Vec4 outside = scatter["outside"].valueOr(Vec4(0));
    const Vec2 sizes = scatter["sizes"].valueOr(Vec2(0.8f, 1.25f));
    const int count = scatter.at("count").as<int>();
    // Without a seed the count serves as one, so the same source gives the same places, but a new
    // count moves them all.
    Random random(scatter["seed"].valueOr(count));
    std::vector<Mat4> places;
    for (int tries = 0; std::ssize(places) < count; ++tries) {
        // The limit is on tries for the whole scatter, not for one place: a count of 5 fails after
        // 500 tries.
        if (tries > count * kTriesPerPlace) scatter.fail("there is no room to scatter in");
        const Vec3 at{random.between(within.x, within.z), 0, random.between(within.y, within.w)};
        if (at.x > outside.x && at.x < outside.z && at.z > outside.y && at.z < outside.w) continue;
        // The heading is drawn in a statement of its own, since the order in which a call's
        // arguments are evaluated is not fixed, and the places must not depend on it.
        const Quat heading = aroundAxis(kUp, random.between(0, 360));
        places.push_back(composeMatrix(at, heading, Vec3(random.between(sizes.x, sizes.y))));
    }
    return places;
}

/// Where the copies of a part go: it is scaled, turned and moved, then repeated, placed and mirrored.
std::vector<Mat4> copiesOf(const Data& part) {
    std::vector<Mat4> copies{
        composeMatrix(part["at"].valueOr(kZero), part["turn"].valueOr(kNoRotation), part["scale"].valueOr(kOne))};
    if (part["repeat"]) {
        std::vector<Mat4> series;
        // The counter is a float, so a repeat of 2.5 still gives three copies, for 0, 1 and 2. The
        // first has neither step nor spin.
        for (float i = 0; i < part["repeat"].as<float>(); ++i) {
            series.push_back(
                composeMatrix(part["step"].valueOr(kZero) * i, fromEuler(part["spin"].valueOr(kZero) * i), kOne));
        }
        // The series acts after `at`, so the spin swings a part that stands off the origin around
        // it, rather than turning it on the spot.
        multiply(copies, series);
    }
    if (part["places"]) {
        std::vector<Mat4> places;
        for (const Data& place : part["places"].items()) places.push_back(placeMatrix(place));
        multiply(copies, places);
    }
    if (part["scatter"]) multiply(copies, scatteredPlaces(part["scatter"]));
    // A flip replaces each copy by its reflection, while a mirror keeps the copy and adds the
    // reflection.
    if (part["flip"]) multiply(copies, {mirrorMatrix(part["flip"])});
    if (part["mirror"]) multiply(copies, {Mat4(1), mirrorMatrix(part["mirror"])});
    return copies;
}

/// In a mirror, a bone of one side is that of the other.
std::string otherSide(const std::string& bone) {
    if (bone.starts_with("Left")) return "Right" + bone.substr(4);
    if (bone.starts_with("Right")) return "Left" + bone.substr(5);
    return bone;
}

/// Where a point lies on the side of a cube that its face looks at, as seen from outside: x to the right, y down.
Vec2 boxProjected(Vec3 point, Vec3 normal) {
    const Vec3 size = glm::abs(normal);
    // The longest component decides, so the normal need not be of unit length. On a tie y gives
    // way to x and z, and x to z.
    if (size.y > size.x && size.y > size.z) return {point.x, normal.y > 0 ? -point.z : point.z};
    if (size.x > size.z) return {normal.x > 0 ? point.z : -point.z, -point.y};
    return {normal.z > 0 ? -point.x : point.x, -point.y};
}

/// Turns a solid into the faces of one shape.
class Finisher {
public:
    // Keeps references to the solid, the options and the shape's style, so all three must outlive
    // it.
    Finisher(const Solid& solid, const Shape& shape, const ShapeOptions& options)
        : solid_(solid), style_(shape.style), options_(options), isMirrored_(glm::determinant(shape.transform) < 0) {
        const float roughness = shape.part["rough"].valueOr(0.f);
        for (const Solid::Point& point : solid.points) {
            // The noise is read at the placed position, so points that coincide move together and
            // copies elsewhere differ. The shift is added before the transform, and is therefore
            // turned and scaled with the part.
            const Vec3 shift = noiseAt(Vec3(shape.transform * Vec4(point.position, 1))) * roughness;
            placed_.emplace_back(shape.transform * Vec4(point.position + shift, 1));
        }
        tile_ = options.tileOf ? options.tileOf(shape.material()) : Vec2(1);
        // The part's own tile wins over the material's; a single number holds for both directions.
        if (const Data& tile = style_["tile"]) tile_ = tile.isList() ? tile.as<Vec2>() : Vec2(tile.as<float>());
        readAlpha();
    }

    // Can be called once, as it moves the faces out. Smoothing waits until every face is there,
    // because it looks at neighbours.
    std::vector<Face> finish() {
        if (isTooSmall()) return {};
        for (const Solid::Polygon& polygon : solid_.polygons) addFace(polygon);
        smooth(style_["smooth"].valueOr(solid_.isRound ? kRoundSmoothingAngle : 0));
        return std::move(faces_);
    }

private:
    bool isTooSmall() const {
        Bounds bounds;
        for (const Vec3 point : placed_) bounds.include(point);
        // A part has to be small along all three axes to go, so a long thin rod stays. With the
        // default of 0 nothing is smaller.
        return glm::all(glm::lessThan(bounds.size(), Vec3(options_.smallestPart)));
    }

    void addFace(const Solid::Polygon& polygon) {
        std::vector<int> points;
        for (size_t i = 0; i < polygon.points.size(); ++i) {
            const int point = polygon.points[i], next = polygon.points[(i + 1) % polygon.points.size()];
            // A corner that falls on the next one is dropped, so a quad at the pole of a sphere
            // becomes a triangle, and a bevel strip without width loses its area.
            if (glm::distance(placed_[point], placed_[next]) > kWeldDistance) points.push_back(point);
        }
        std::vector<Vec3> own, placed;
        // The own positions are taken before the reversal, as their winding is right in the part's
        // own space. A mirror turns the winding round, and reversing the points makes the placed
        // face look outward again.
        for (const int point : points) own.push_back(solid_.points[point].position);
        if (isMirrored_) std::ranges::reverse(points);
        for (const int point : points) placed.push_back(placed_[point]);
        const Vec3 area = areaVector(placed);
        // The area test comes first, so that slivers are gone before a normal is worked out.
        // `omit` is judged in the part's own space: its "y" side stays its top however the copy is
        // turned.
        if (glm::length(area) < kWeldDistance * kWeldDistance || isOmitted(glm::normalize(areaVector(own)))) return;

        Face face{{}, glm::normalize(area)};
        for (const int point : points) face.corners.push_back(cornerAt(point, face.normal, polygon.isBevel));
        if (style_["uv"].valueOr(std::string()) == "fit") fitTexture(face, points, areaVector(own));
        faces_.push_back(std::move(face));
        areas_.push_back(area);
    }

    bool isOmitted(Vec3 ownNormal) const {
        // A cosine of 0.99 lets a side lean about 8 degrees from the axis and still count.
        return std::ranges::any_of(style_["omit"].items(),
                                   [&](const Data& side) { return glm::dot(directionOf(side), ownNormal) > 0.99f; });
    }

    Vertex cornerAt(int index, Vec3 normal, bool isBevel) const {
        const Solid::Point& point = solid_.points[index];
        // A colour or bone given by the solid's point goes before the one in the style.
        Vec3 color = linearColor(point.color ? point.color : style_["color"]) * style_["shade"].valueOr(1.f);
        // A mottle of 0.2 scales the colour by 0.8 to 1.2. The noise depends on the place, so
        // corners that meet get the same factor.
        color *= 1 + style_["mottle"].valueOr(0.f) * noiseAt(placed_[index]).x;
        if (isBevel) color = blend(color, kWornColor, style_["wear"].valueOr(0.f));
        return {.position = placed_[index],
                .normal = normal,
                .uv = boxProjected(placed_[index], normal) / tile_,
                .color = glm::clamp(Vec4(color, alphaAt(index)), 0.f, 1.f),
                .bones = bonesOf(point.bone ? point.bone : style_["bone"])};
    }

    /// A number, or `[near, far, axis]`: from the shape's lowest point along its own axis to its highest, so that a
    /// leaf can sway from a still stem to a free tip.
    void readAlpha() {
        const Data& alpha = style_["alpha"];
        if (!alpha.isList()) {
            // The span stays zero here, which makes alphaAt return this one value for every point.
            alphaRange_ = Vec2(alpha.valueOr(1.f));
            return;
        }
        if (alpha.items().size() != 3) alpha.fail("expected [near, far, axis]");
        alphaRange_ = {alpha.items()[0].as<float>(), alpha.items()[1].as<float>()};
        alphaAxis_ = directionOf(alpha.items()[2]);
        // Starts inside out, so that the first point sets both ends.
        alphaSpan_ = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
        for (const Solid::Point& point : solid_.points) {
            const float along = glm::dot(point.position, alphaAxis_);
            alphaSpan_ = {std::min(alphaSpan_.x, along), std::max(alphaSpan_.y, along)};
        }
    }

    float alphaAt(int index) const {
        const float span = alphaSpan_.y - alphaSpan_.x;
        // Covers a constant alpha, and a solid that is flat along the axis, where the division
        // below would be by zero.
        if (span <= 0) return alphaRange_.x;
        const float share = (glm::dot(solid_.points[index].position, alphaAxis_) - alphaSpan_.x) / span;
        // With [0, 1, y] on a solid from y 0 to y 2, a point at 0.5 has a share and an alpha of
        // 0.25.
        return glm::mix(alphaRange_.x, alphaRange_.y, share);
    }

    /// "Name", or "One+Other" at a joint.
    std::array<int, 2> bonesOf(const Data& names) const {
        if (!names || !options_.findBone) return {kNoBone, kNoBone};
        const auto find = [&](const std::string& name) {
            // Each half of a joint is swapped on its own, so in a mirrored copy "LeftArm+Spine"
            // asks for "RightArm" and "Spine".
            return options_.findBone(isMirrored_ ? otherSide(name) : name, names);
        };
        const std::string& text = names.text();
        const size_t plus = text.find('+');
        return {find(text.substr(0, plus)), plus == std::string::npos ? kNoBone : find(text.substr(plus + 1))};
    }

    /// Stretches the whole texture over the face; it reads the right way round in a mirrored copy too.
    void fitTexture(Face& face, const std::vector<int>& points, Vec3 ownNormal) const {
        // The points come in the order of the face's corners, reversed or not, so index i means
        // the same corner in both.
        std::vector<Vec2> flat;
        Bounds bounds;
        for (const int point : points) {
            flat.push_back(boxProjected(solid_.points[point].position, ownNormal) * Vec2(isMirrored_ ? -1 : 1, 1));
            bounds.include(Vec3(flat.back(), 0));
        }
        for (size_t i = 0; i < flat.size(); ++i)
            face.corners[i].uv = (flat[i] - Vec2(bounds.min)) / Vec2(bounds.size());
    }

    /// Normals are weighted by area, so that broad faces stay flat and the bevels between them shade as if round.
    void smooth(float maxAngle) {
        if (maxAngle <= 0) return;
        std::map<Spot, std::vector<size_t>> facesAt;
        for (size_t i = 0; i < faces_.size(); ++i) {
            // Corners are matched by place and not by index, as one place may hold several points
            // of the solid.
            for (const Vertex& corner : faces_[i].corners) facesAt[spotOf(corner.position)].push_back(i);
        }
        // Faces blend when the cosine between them is at least this. At 65 degrees it is about
        // 0.42: the sides of an eight-sided cylinder, 45 degrees apart, blend, while its caps at
        // 90 degrees keep their edge.
        const float leastCosine = std::cos(glm::radians(maxAngle));
        for (Face& face : faces_) {
            for (Vertex& corner : face.corners) {
                Vec3 sum = kZero;
                for (const size_t other : facesAt[spotOf(corner.position)]) {
                    // Compares the faces' normals, which stay as they are, so rewriting corner
                    // normals along the way does not affect later corners.
                    if (glm::dot(faces_[other].normal, face.normal) >= leastCosine) sum += areas_[other];
                }
                corner.normal = glm::normalize(sum);
            }
        }
    }

    const Solid& solid_;
    const Data& style_;
    const ShapeOptions& options_;
    bool isMirrored_;
    Vec2 tile_{1};
    Vec2 alphaRange_{1};
    Vec3 alphaAxis_ = kZero;
    Vec2 alphaSpan_{0};
    std::vector<Vec3> placed_;
    std::vector<Face> faces_;
    // In step with faces_: entry i is the area vector of face i, twice as long as its area.
    std::vector<Vec3> areas_;
};

// Collects the shapes depth first, a copy before the parts inside it.
class Builder {
public:
    explicit Builder(const ShapeOptions& options) : options_(options) {}

    void add(const Data& part, const Mat4& transform, const Data& inherited) {
        if (part.isList()) {
            for (const Data& item : part.items()) add(item, transform, inherited);
            return;
        }
        // A missing "parts" member arrives here as an empty part and ends the recursion. A part
        // left out at this detail takes the parts inside it along.
        if (!part || !isInDetail(part)) return;

        const Data style = styleOf(part, inherited);
        const std::optional<Solid> solid = makeSolid(part, options_.detail);
        const bool isMarker = std::ranges::any_of(options_.markerKeys, [&](auto key) { return bool(part[key]); });
        for (const Mat4& copy : copiesOf(part)) {
            // The parts inside get the dropped matrix too, so they rise with their parent.
            const Mat4 placed = dropped(part, transform * copy);
            Shape shape{part, style, placed, {}};
            if (solid) shape.faces = Finisher(*solid, shape, options_).finish();
            // A part without a solid, such as a mere group, adds no shape but still hands its
            // matrix and style to the parts inside. The shape is moved from here, so the next line
            // must not use it.
            if (isMarker || !shape.faces.empty()) shapes.push_back(std::move(shape));
            add(part["parts"], placed, style);
        }
    }

    std::vector<Shape> shapes;

private:
    Mat4 dropped(const Data& part, Mat4 transform) const {
        // The height is read under the copy's origin and added to its y: 0.5 above a ground of 2
        // becomes 2.5. The copy is not tilted to fit a slope.
        if (part["drop"].valueOr(false) && options_.groundHeight) transform[3].y += options_.groundHeight(transform[3]);
        return transform;
    }

    bool isInDetail(const Data& part) const {
        return !part["only"] || part["only"].text() == (options_.detail == Detail::Near ? "near" : "far");
    }

    // Also checks the part's members: those of style are kept, those of a solid, of placing or of
    // a marker are passed over, and a word in none of these lists is an error.
    Data styleOf(const Data& part, const Data& inherited) const {
        std::vector<Data::Entry> own;
        for (const auto& [key, value] : part.entries()) {
            if (std::ranges::count(kStyleKeys, key) + std::ranges::count(options_.styleKeys, key) > 0) {
                own.emplace_back(key, value);
            } else if (!isSolidKey(key) && std::ranges::count(kPlacingKeys, key) == 0 &&
                       std::ranges::count(options_.markerKeys, key) == 0) {
                part.fail(fmt::format("a part has no \"{}\"", key));
            }
        }
        return own.empty() ? inherited : inherited.merged(Data::map(std::move(own), part));
    }

    const ShapeOptions& options_;
};

}  // namespace

std::vector<Shape> buildShapes(const Data& parts, const ShapeOptions& options) {
    Builder builder(options);
    builder.add(parts, options.transform, options.style ? options.style : Data::map({}));
    return std::move(builder.shapes);
}

// The faces already lie in the model's space, so no transform is applied; markers without faces
// add nothing.
Mesh meshOf(const std::vector<Shape>& shapes) {
    Mesh mesh;
    for (const Shape& shape : shapes) {
        const std::string material = shape.material();
        for (const Face& face : shape.faces) mesh.add(face, material);
    }
    return mesh;
}

Vec3 linearColor(const Data& color) {
    // A missing colour counts as white. A channel of 0.5 becomes about 0.21 in linear light.
    return glm::convertSRGBToLinear(Vec3(color.valueOr(kWhite).vec()));
}

}  // namespace qv::bake
