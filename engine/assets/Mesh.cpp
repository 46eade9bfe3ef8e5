#include "engine/assets/Mesh.h"

#include <algorithm>
#include <map>

#include "engine/core/Data.h"

namespace qv {
namespace {

/// A square of side 1 around `centre`, seen from the side that `normal` points to.
void addFace(Mesh& mesh, Vec3 centre, Vec3 normal) {
    const Vec3 up = normal.y == 0 ? kUp : kForward;
    const Vec3 right = glm::cross(normal, up);
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (Vec2 uv : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        mesh.positions.push_back(centre + right * (uv.x - 0.5f) + up * (0.5f - uv.y));
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uv);
    }
    for (std::uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(first + corner);
}

MeshPtr makeShape(std::initializer_list<Vec3> faceNormals, float faceDistance) {
    auto mesh = std::make_shared<Mesh>();
    for (Vec3 normal : faceNormals) addFace(*mesh, normal * faceDistance, normal);
    mesh->complete();
    return mesh;
}

}  // namespace

void Mesh::complete() {
    normals.resize(positions.size(), kUp);
    uvs.resize(positions.size(), Vec2(0));
    lightUvs.resize(positions.size(), Vec2(0));
    colors.resize(positions.size());
    if (!influences.empty()) influences.resize(positions.size());
    if (sections.empty()) sections.push_back({0, static_cast<std::uint32_t>(indices.size())});
    // Drawn with one value for all vertices, they take no memory a vertex, here or on the device.
    if (std::ranges::all_of(lightUvs, [](Vec2 uv) { return uv == Vec2(0); })) lightUvs.clear();
    if (std::ranges::all_of(colors, [](Rgba color) { return color == Rgba{}; })) colors.clear();
    // Read a vertex at a time, they may hold twice what they need for the run.
    positions.shrink_to_fit();
    normals.shrink_to_fit();
    uvs.shrink_to_fit();
    lightUvs.shrink_to_fit();
    colors.shrink_to_fit();
    influences.shrink_to_fit();
    indices.shrink_to_fit();
    bounds = {};
    for (Vec3 position : positions) bounds.include(position);
}

void readField(const Data& data, MeshPtr& value, SceneObject&) {
    static const std::map<std::string, MeshPtr> shapes{
        {"Quad", makeShape({-kForward}, 0)},
        {"Plane", makeShape({kUp}, 0)},
        {"Cube", makeShape({kRight, -kRight, kUp, -kUp, kForward, -kForward}, 0.5f)},
    };
    const auto shape = shapes.find(data.text());
    if (shape == shapes.end()) data.fail("there is no shape \"" + data.text() + '"');
    value = shape->second;
}

}  // namespace qv
