/*
 * Gathers the triangles of a model, or of the mesh that the object draws, into one list with the
 * world scale applied. Nodes are walked from the roots down, each placed by all those above it.
 * The corners are then measured from the centre of their bounding box.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/assets/Model.h"
#include "engine/render/MeshRenderer.h"

namespace qv {

QV_COMPONENT(MeshCollider, Collider) {
    fields.add("mesh", &MeshCollider::mesh).add("node", &MeshCollider::node);
}

namespace {

void appendMesh(const Mesh& mesh, const Mat4& placement, std::vector<Vec3>& corners) {
    for (const std::uint32_t index : mesh.indices) corners.emplace_back(placement * Vec4(mesh.positions[index], 1));
}

/// `wanted` is the name of the node to take, or empty for all from here down.
void appendNode(const Model& model, int index, const Mat4& parent, std::string_view wanted,
                std::vector<Vec3>& corners) {
    const Model::Node& node = model.nodes[index];
    const Mat4 placement = parent * composeMatrix(node.position, node.rotation, node.scale);
    // Cleared in this call's copy only, so everything below the match is taken while its siblings
    // must still match by name.
    if (node.name == wanted) wanted = {};
    if (node.mesh && wanted.empty()) appendMesh(*node.mesh, placement, corners);
    for (const int child : node.children) appendNode(model, child, placement, wanted, corners);
}

}  // namespace

ColliderShape MeshCollider::shapeAt(Vec3 scale) const {
    ColliderShape shape{ColliderShape::Kind::Mesh};
    const Mat4 scaling = composeMatrix(kZero, kNoRotation, scale);
    if (!mesh.empty()) {
        const Model& model = Model::load(mesh);
        for (const int root : model.roots) appendNode(model, root, scaling, node, shape.triangles);
    } else if (const auto* renderer = object().get<MeshRenderer>(); renderer && renderer->mesh) {
        appendMesh(*renderer->mesh, scaling, shape.triangles);
    }
    // An empty list would leave no bounds to take a centre from.
    if (shape.triangles.empty()) throw Error("a mesh collider has no triangles");

    Bounds bounds;
    for (const Vec3& corner : shape.triangles) bounds.include(corner);
    shape.center = bounds.center();
    shape.halfSize = bounds.size() / 2.f;
    // Corners from 2 to 6 along x give a centre of 4 and a half size of 2, and end up from -2 to
    // 2.
    for (Vec3& corner : shape.triangles) corner -= shape.center;
    return shape;
}

}  // namespace qv
