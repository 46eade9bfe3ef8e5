/*
 * Cuts a shape's faces into patches, which are sets of triangles with one rectangle around them,
 * and spreads measuring points over that rectangle. Each face first gets its texture coordinates
 * and normals, is then cut into triangles, and joins an earlier patch in the same plane or starts
 * a new one. Rectangles are fitted once the last face is in, and the point grid relies on the
 * corner, axes and size that the fitting leaves behind.
 */
#include "tools/bake/map/Patch.h"

namespace qv::bake {
namespace {

/// Measuring points keep this far, in metres, from their own surface and from the surfaces that meet its rim.
constexpr float kLift = 0.012f;
constexpr float kInset = 0.02f;
constexpr float kParallel = 0.9999f;
constexpr float kCoplanarDistance = 0.002f;
constexpr int kMostTexels = 1000;
/// How far a leaf's normal is bent to the sky.
constexpr float kFoliageLean = 0.75f;

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The corners' weights at the triangle's point that is nearest to `point`.
Vec3 nearestWeights(const std::array<Vec2, 3>& corners, Vec2 point) {
    Vec3 weights;
    // A weight is the signed area that the point spans with the opposite edge. Dividing by the sum
    // cancels the winding's sign, so a negative weight means that the point lies outside.
    for (int i = 0; i < 3; ++i) weights[i] = cross(corners[(i + 1) % 3] - point, corners[(i + 2) % 3] - point);
    weights /= weights.x + weights.y + weights.z;
    if (glm::all(glm::greaterThanEqual(weights, kZero))) return weights;

    // From outside, the nearest point lies on an edge, so the point is projected onto each edge
    // and held between its ends. A share of 0.25 gives the edge's first corner 0.75, its second
    // 0.25 and the third corner nothing. The tiny divisor spares an edge of no length a division
    // by zero.
    float nearest = kInfinity;
    for (int i = 0; i < 3; ++i) {
        const Vec2 edge = corners[(i + 1) % 3] - corners[i];
        const float share = clamp01(glm::dot(point - corners[i], edge) / std::max(glm::dot(edge, edge), 1e-12f));
        const float distance = glm::distance(point, corners[i] + edge * share);
        if (distance >= nearest) continue;
        nearest = distance;
        weights = kZero;
        weights[i] = 1 - share;
        weights[(i + 1) % 3] = share;
    }
    return weights;
}

bool isFlatShaded(const Face& face) {
    return std::ranges::all_of(face.corners,
                               [&](const Vertex& v) { return glm::dot(v.normal, face.normal) > kParallel; });
}

/// Rows of the texture run level, so bricks and roof tiles lie right at any heading; on a floor they follow the shape.
void layTexture(Face& face, const Shape& shape, Vec2 tile, bool inWholeTiles) {
    // On a level face the normal is parallel to up and their cross product vanishes, so the
    // direction comes from the shape's own x axis, or from kRight when that axis stands upright.
    const bool isLevel = std::abs(face.normal.y) > kParallel;
    const Vec3 ownRight = normalized(flattened(Vec3(shape.transform[0])));
    const Vec3 levelRight = ownRight == kZero ? kRight : ownRight;
    const Vec3 right = isLevel ? levelRight : glm::normalize(glm::cross(face.normal, kUp));
    const Vec3 down = glm::cross(face.normal, right);
    Bounds extent;
    for (Vertex& corner : face.corners) {
        corner.uv = Vec2(glm::dot(corner.position, right), glm::dot(corner.position, down)) / tile;
        extent.include(Vec3(corner.uv, 0));
    }
    if (!inWholeTiles) return;
    // Stretches the face to a whole number of tiles, and at least one: a span of 3.4 becomes 3,
    // and one of 0.3 becomes 1.
    const Vec2 span(extent.size());
    for (Vertex& corner : face.corners)
        corner.uv = (corner.uv - Vec2(extent.min)) / span * glm::max(glm::round(span), 1.f);
}

void finishFace(Face& face, const Shape& shape, const MapMaterial& material) {
    const std::string mapping = shape.style["uv"].valueOr(std::string());
    const Data& ownTile = shape.style["tile"];
    // The shape's own tile wins over the material's, and may be a pair or one number for both
    // directions.
    const Vec2 tile = !ownTile ? material.tile : ownTile.isList() ? ownTile.as<Vec2>() : Vec2(ownTile.as<float>());
    if (shape.part["terrain"]) {
        // Terrain is textured straight from above, so triangles that share a corner agree on its
        // coordinates.
        for (Vertex& corner : face.corners) corner.uv = Vec2(corner.position.x, -corner.position.z) / tile;
    } else if (mapping != "fit" && isFlatShaded(face)) {
        layTexture(face, shape, tile, mapping == "whole");
    }
    if (!material.isFoliage) return;
    // Bending comes last, because isFlatShaded compares the corners' normals with the face's and
    // would no longer find a leaf flat.
    for (Vertex& corner : face.corners) corner.normal = normalized(glm::mix(corner.normal, kUp, kFoliageLean));
}

std::vector<Triangle> trianglesOf(const Face& face) {
    std::vector<Vec3> positions;
    for (const Vertex& corner : face.corners) positions.push_back(corner.position);
    std::vector<Triangle> triangles;
    for (const auto& [a, b, c] : triangulate(positions)) {
        const Triangle triangle{face.corners[a], face.corners[b], face.corners[c]};
        // Slivers are dropped because grid normalizes this vector, which needs a length.
        if (glm::length(areaVectorOf(triangle)) > 1e-8f) triangles.push_back(triangle);
    }
    return triangles;
}

Vec3 longestEdge(const Face& face) {
    Vec3 longest = kZero;
    for (size_t i = 0; i < face.corners.size(); ++i) {
        const Vec3 edge = face.corners[(i + 1) % face.corners.size()].position - face.corners[i].position;
        if (glm::length(edge) > glm::length(longest)) longest = edge;
    }
    return longest;
}

// Relies on unit axes at right angles whose cross product is the patch's normal, as patchesOf sets
// them. fitRectangle may swap the axes and so reverse that product, which is why faces are matched
// before any fitting. Faces that look opposite ways in one plane stay apart.
bool liesIn(const Patch& patch, const Face& face) {
    const Vec3 normal = glm::cross(patch.across, patch.along);
    return glm::dot(normal, face.normal) > kParallel &&
           std::abs(glm::dot(face.corners[0].position - patch.corner, normal)) < kCoplanarDistance;
}

/// The rectangle is laid with its longer side across, which packs well.
void fitRectangle(Patch& patch) {
    Bounds flat;
    for (const Triangle& triangle : patch.triangles) {
        for (const Vertex& vertex : triangle) flat.include(Vec3(patch.flatten(vertex.position), 0));
    }
    // Moves the corner to the least coordinates, so that flatten then yields values from zero to
    // size. Coordinates from -2 to 3 and from 1 to 2 move it by -2 and 1, and give a size of 5 by
    // 1. The lower limit on size keeps later divisions off zero.
    patch.corner += patch.across * flat.min.x + patch.along * flat.min.y;
    patch.size = glm::max(Vec2(flat.size()), 1e-4f);
    if (patch.size.x >= patch.size.y) return;
    std::swap(patch.across, patch.along);
    std::swap(patch.size.x, patch.size.y);
}

}  // namespace

Bounds Patch::bounds() const {
    Bounds result;
    for (const Triangle& triangle : triangles) {
        for (const Vertex& vertex : triangle) result.include(vertex.position);
    }
    return result;
}

Vec2 Patch::flatten(Vec3 position) const {
    return {glm::dot(position - corner, across), glm::dot(position - corner, along)};
}

glm::ivec2 Patch::gridCounts(float spacing) const {
    // A side of 1 at a spacing of 0.3 gives 4 steps and so 5 points, 0.25 apart. Two is the least,
    // since grid divides by the count less one; at the upper limit, points may lie further apart
    // than asked.
    return glm::clamp(glm::ivec2(glm::ceil(size / spacing)) + 1, 2, kMostTexels);
}

std::vector<Patch::Point> Patch::grid(glm::ivec2 counts) const {
    const Vec2 step = size / Vec2(counts - 1);
    const Vec2 inset = glm::min(Vec2(kInset), size / 4.f);
    std::vector<Point> points(static_cast<size_t>(counts.x) * counts.y, Point{kZero, kZero});
    // Starts at one cell's diagonal: a point that no triangle comes closer to keeps its zero
    // normal, which Tracer::isBuried takes as buried.
    std::vector<float> misses(points.size(), glm::length(step));
    for (const Triangle& t : triangles) {
        const std::array flat{flatten(t[0].position), flatten(t[1].position), flatten(t[2].position)};
        // Only grid points around the triangle's own extent are tried, one further at the upper
        // end because the division rounds down.
        const glm::ivec2 first = glm::max(glm::ivec2(glm::min(glm::min(flat[0], flat[1]), flat[2]) / step), 0);
        const glm::ivec2 last =
            glm::min(glm::ivec2(glm::max(glm::max(flat[0], flat[1]), flat[2]) / step) + 1, counts - 1);
        const Vec3 front = glm::normalize(areaVectorOf(t));
        // A leaf's downward triangle is measured from above, on the same side as its upward one.
        const Vec3 lift = front * (material->isFoliage && front.y < 0 ? -kLift : kLift);
        const glm::mat3 positions(t[0].position, t[1].position, t[2].position);
        const glm::mat3 normals(t[0].normal, t[1].normal, t[2].normal);
        for (int y = first.y; y <= last.y; ++y) {
            for (int x = first.x; x <= last.x; ++x) {
                // Rim points are measured slightly inside the rectangle; on a narrow one the inset
                // shrinks to a quarter of the side, so that the limits cannot cross.
                const Vec2 wanted = glm::clamp(Vec2(x, y) * step, inset, size - inset);
                const Vec3 weights = nearestWeights(flat, wanted);
                const float miss = glm::distance(wanted, flatten(positions * weights));
                const size_t index = static_cast<size_t>(y) * counts.x + x;
                // Written as a negation so that a miss that is not a number is refused too. On a
                // tie the earlier triangle stays.
                if (!(miss < misses[index])) continue;
                misses[index] = miss;
                // A point that had to move onto the triangle's rim is drawn towards the triangle's
                // centre, by kInset at most.
                const Vec3 inward = miss > kCoplanarDistance ? positions * (Vec3(1 / 3.f) - weights) : kZero;
                points[index] = {positions * weights + clampLength(inward, kInset) + lift,
                                 normalized(normals * weights)};
            }
        }
    }
    return points;
}

std::vector<Patch> patchesOf(const Shape& shape, const MapMaterial& material) {
    const bool isTerrain = bool(shape.part["terrain"]);
    const bool isSheet = shape.part["plane"] || shape.part["polygon"];
    Patch model;
    // Patches keep this pointer, so the material must outlive them.
    model.material = &material;
    model.layer = shape.style["layer"].valueOr<std::string>("Building");
    model.detail = shape.style["detail"].valueOr(1.f);
    model.hasInside = !isSheet && !material.isTwoSided;
    // Materials that are not opaque cast no shadow whatever the style says; a one-sided sheet
    // casts one only if the style asks for it.
    model.castsShadow = material.isOpaque() && shape.style["shadow"].valueOr(!isSheet || material.isTwoSided);

    std::vector<Patch> patches;
    for (Face face : shape.faces) {
        finishFace(face, shape, material);
        const std::vector<Triangle> triangles = trianglesOf(face);
        if (triangles.empty()) continue;
        auto patch =
            std::ranges::find_if(patches, [&](const Patch& other) { return isTerrain || liesIn(other, face); });
        if (patch == patches.end()) {
            patch = patches.insert(patches.end(), model);
            patch->corner = face.corners[0].position;
            if (!isTerrain) {
                // Along stands at right angles to the longest edge, so across follows that edge.
                // Terrain keeps the default axes, and its rectangle lies level.
                patch->along = glm::normalize(glm::cross(face.normal, longestEdge(face)));
                patch->across = glm::cross(patch->along, face.normal);
            }
        }
        patch->triangles.insert(patch->triangles.end(), triangles.begin(), triangles.end());
    }
    std::ranges::for_each(patches, fitRectangle);
    return patches;
}

}  // namespace qv::bake
