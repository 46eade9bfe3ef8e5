#include "tools/bake/model/ModelFile.h"

#include <fmt/format.h>

#include <algorithm>

namespace qv::bake {
namespace {

Vertex moved(Vertex vertex, const Frame& frame) {
    vertex.position = frame.position + frame.rotation * vertex.position;
    vertex.normal = frame.rotation * vertex.normal;
    return vertex;
}

Vertex skinned(const Vertex& vertex, const Pose& boneMoves) {
    Vertex result = moved(vertex, boneMoves[vertex.bones[0]]);
    if (vertex.bones[1] == kNoBone) return result;
    const Vertex other = moved(vertex, boneMoves[vertex.bones[1]]);
    result.position = (result.position + other.position) / 2.f;
    result.normal = normalized(result.normal + other.normal);
    return result;
}

}  // namespace

int ModelFile::nodeNamed(const std::string& name, const Data& place) const {
    const auto found = std::ranges::find(nodes, name, &Node::name);
    if (found == nodes.end()) place.fail(fmt::format("the model has no node \"{}\"", name));
    return static_cast<int>(found - nodes.begin());
}

Pose ModelFile::restPose() const {
    Pose pose;
    for (const Node& node : nodes) pose.push_back(node.frame);
    return pose;
}

Pose ModelFile::inModelSpace(const Pose& pose) const {
    Pose result = pose;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].parent != kNoParent) result[i] = result[nodes[i].parent] * pose[i];
    }
    return result;
}

Mesh ModelFile::posedMesh(const Pose& pose) const {
    const Pose placed = inModelSpace(pose);
    Pose boneMoves;
    for (size_t i = 0; i < nodes.size(); ++i) boneMoves.push_back(placed[i] * nodes[i].bindFrame.inverse());

    Mesh whole;
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (const Primitive& primitive : nodes[i].mesh.primitives) {
            Primitive& target = whole.primitiveOf(primitive.material);
            for (const uint32_t index : primitive.indices) target.indices.push_back(index + target.vertices.size());
            for (const Vertex& vertex : primitive.vertices) {
                target.vertices.push_back(vertex.bones[0] == kNoBone ? moved(vertex, placed[i])
                                                                     : skinned(vertex, boneMoves));
            }
        }
    }
    return whole;
}

}  // namespace qv::bake
