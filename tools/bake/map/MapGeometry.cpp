/*
 * Sorts a map's shapes into patches to be seen, collision meshes and lamps. The ground is built
 * first, so that parts can be dropped onto it by rays cast down at its mesh. Each shape then goes
 * through the same loop, and last a fence around the area is added to the colliders alone.
 */
#include "tools/bake/map/MapGeometry.h"

#include <fmt/format.h>

#include "tools/bake/model/RayScene.h"

namespace qv::bake {
namespace {

/// Stops bodies, but no bullet and no line of sight.
constexpr const char* kFenceLayer = "IgnoreBullets";
/// Shots fly on beyond the area; what lies further out than this, in metres, need not stop them.
constexpr float kCollisionMargin = 12;
constexpr float kBoundaryHeight = 30;
constexpr float kSkyHeight = 500;

bool isNear(const Face& face, const Bounds& area) {
    Bounds own;
    for (const Vertex& corner : face.corners) own.include(corner.position);
    // On each axis this is the gap between face and area, negative where they overlap. A face 10 m
    // out is kept; one 12 m out on any single axis is dropped.
    return glm::all(glm::lessThan(glm::max(own.min - area.max, area.min - own.max), Vec3(kCollisionMargin)));
}

void addCollider(MapGeometry& map, const Shape& shape, const std::string& surface) {
    const Data& solid = shape.style["solid"];
    const bool isFence = solid && solid.text() == "fence";
    // A shape without `solid` collides. The fence is ruled out first because its value is a word,
    // not a yes or no.
    if (!isFence && !solid.valueOr(true)) return;
    const bool isGround = shape.style["layer"].valueOr(std::string()) == "Ground";
    const MapGeometry::ColliderKind kind{isFence    ? kFenceLayer
                                         : isGround ? "Ground"
                                                    : "Building",
                                         isFence ? "None" : surface};
    for (Face face : shape.faces) {
        if (!isNear(face, map.area)) continue;
        // Collision needs positions only; the other vertex fields return to their defaults.
        for (Vertex& corner : face.corners) corner = {.position = corner.position};
        map.colliders[kind].add(face, "Collider");
    }
}

Data boundaryOf(const Bounds& area) {
    // Half a metre outside the area at the sides, with the base 2 m below its lowest point.
    const Vec3 low = area.min - Vec3(0.5f, 2, 0.5f);
    const Vec3 high = area.max + 0.5f;
    return Data::parse(
        fmt::format("{{solid: fence, at: [0, {4}, 0], parts: ["
                    "{{wall: [{0}, {1}, {2}, {1}], {5}}}, {{wall: [{0}, {3}, {2}, {3}], {5}}},"
                    "{{wall: [{0}, {1}, {0}, {3}], {5}}}, {{wall: [{2}, {1}, {2}, {3}], {5}}}]}}",
                    low.x, low.z, high.x, high.z, low.y, fmt::format("depth: 1, height: {}", kBoundaryHeight)),
        "the boundary");
}

/// The map's `ground`, then its `parts`, which may be dropped onto it.
std::vector<Shape> shapesOf(const Data& source, ShapeOptions options) {
    std::vector<Shape> shapes = buildShapes(source["ground"], options);
    // Taken before the parts are added, so a part drops onto the ground and never onto another
    // part.
    const Mesh ground = meshOf(shapes);
    const RayScene rays(ground);
    // Finds the topmost ground under the point, or 0 where there is none. The lambda refers to the
    // local `rays`, so it must not outlive this call; `options` is a copy, and the caller's stays
    // without it.
    options.groundHeight = [&](Vec3 point) {
        const std::optional<RayScene::Hit> hit = rays.cast({{point.x, kSkyHeight, point.z}, -kUp});
        return hit ? hit->surface.position.y : 0;
    };
    std::ranges::move(buildShapes(source.at("parts"), options), std::back_inserter(shapes));
    return shapes;
}

}  // namespace

MapGeometry MapGeometry::build(const Data& source, MapMaterials& materials) {
    MapGeometry map;
    map.area = {source.at("area").at("from").as<Vec3>(), source.at("area").at("to").as<Vec3>()};
    // Area and lighting must be set before the loop: addCollider reads the area, and a later
    // assignment would discard the lamps.
    map.lighting = Lighting::read(source);

    const ShapeOptions options{
        .style = Data::parse("{material: Concrete}", "the default style"),
        .styleKeys = {"layer", "solid", "hidden", "shadow", "detail"},
        .markerKeys = {"lamp"},
        .tileOf = [&](const std::string& name) { return materials.named(name, source).tile; },
    };
    for (const Shape& shape : shapesOf(source, options)) {
        if (shape.part["lamp"]) map.lighting.addLamp(shape.part["lamp"], shape.transform);
        const MapMaterial& material = materials.named(shape.material(), shape.part);
        addCollider(map, shape, material.surface);
        // A hidden shape still collides and its lamp still shines; only its patches are left out.
        if (!shape.style["hidden"].valueOr(false))
            std::ranges::move(patchesOf(shape, material), std::back_inserter(map.patches));
    }
    for (const Shape& wall : buildShapes(boundaryOf(map.area), options)) addCollider(map, wall, {});
    return map;
}

}  // namespace qv::bake
