#include "tools/bake/model/Mesh.h"

#include <algorithm>
#include <unordered_map>

#include "tools/bake/model/Solid.h"

namespace qv::bake {
namespace {

struct VertexHash {
    size_t operator()(const Vertex& vertex) const {
        return std::hash<float>()(glm::dot(vertex.position + vertex.normal, Vec3(1, 31.7f, 977.3f)));
    }
};

}  // namespace

void Primitive::add(const std::array<Vertex, 3>& triangle) {
    for (const Vertex& corner : triangle) {
        indices.push_back(vertices.size());
        vertices.push_back(corner);
    }
}

Primitive& Mesh::primitiveOf(const std::string& material) {
    const auto found = std::ranges::find(primitives, material, &Primitive::material);
    return found != primitives.end() ? *found : primitives.emplace_back(Primitive{material, {}, {}});
}

void Mesh::add(const Face& face, const std::string& material) {
    Primitive& primitive = primitiveOf(material);
    std::vector<Vec3> positions;
    for (const Vertex& corner : face.corners) positions.push_back(corner.position);
    for (const std::array<int, 3>& triangle : triangulate(positions)) {
        for (const int corner : triangle) primitive.indices.push_back(primitive.vertices.size() + corner);
    }
    primitive.vertices.insert(primitive.vertices.end(), face.corners.begin(), face.corners.end());
}

void Mesh::weld() {
    for (Primitive& primitive : primitives) {
        std::unordered_map<Vertex, uint32_t, VertexHash> known;
        std::vector<Vertex> distinct;
        for (uint32_t& index : primitive.indices) {
            const auto [entry, isNew] = known.emplace(primitive.vertices[index], distinct.size());
            if (isNew) distinct.push_back(entry->first);
            index = entry->second;
        }
        primitive.vertices = std::move(distinct);
    }
}

Bounds Mesh::bounds() const {
    Bounds bounds;
    for (const Primitive& primitive : primitives) {
        for (const Vertex& vertex : primitive.vertices) bounds.include(vertex.position);
    }
    return bounds;
}

size_t Mesh::triangleCount() const {
    size_t count = 0;
    for (const Primitive& primitive : primitives) count += primitive.indices.size() / 3;
    return count;
}

}  // namespace qv::bake
