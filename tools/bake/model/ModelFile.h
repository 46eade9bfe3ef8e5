#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Data.h"
#include "tools/bake/model/Mesh.h"

namespace qv::bake {

/// A place and an orientation.
struct Frame {
    Vec3 position = kZero;
    Quat rotation = kNoRotation;

    Frame operator*(const Frame& inner) const {
        return {position + rotation * inner.position, rotation * inner.rotation};
    }
    Frame inverse() const { return {glm::conjugate(rotation) * -position, glm::conjugate(rotation)}; }
    Mat4 matrix() const { return composeMatrix(position, rotation, kOne); }
};

/// The frame of each node of a model, in the order of the nodes.
using Pose = std::vector<Frame>;

/// Everything that goes into one glTF file, in the game's left-handed space.
struct ModelFile {
    static constexpr int kNoParent = -1;

    struct Node {
        std::string name;
        /// Comes before its children.
        int parent = kNoParent;
        Frame frame{};
        /// In the node's space; one whose vertices have bones is in the model's space instead.
        Mesh mesh{};
        /// Layer, tag and components, as in a template.
        Data object{};
        /// For a bone: where in the model's space it stood when the skin was drawn around it.
        Frame bindFrame{};
    };

    struct Clip {
        std::string name;
        float length = 0;
        /// Evenly spaced from the start to the end, each node in its parent's space.
        std::vector<Pose> samples{};
        /// `loop` and `events`.
        Data extras{};
    };

    std::vector<Node> nodes;
    /// Shader and parameters, by the names that primitives use.
    std::map<std::string, Data> materials;
    std::vector<Clip> clips;

    /// The index of the node of that name; fails at `place` when there is none.
    int nodeNamed(const std::string& name, const Data& place) const;
    /// Each node in its parent's space.
    Pose restPose() const;
    /// Carries a pose from the parents' spaces into the model's.
    Pose inModelSpace(const Pose& pose) const;
    /// All meshes as one, skinned and placed.
    Mesh posedMesh(const Pose& pose) const;
};

/// The bytes of a .glb file.
std::string encodeGlb(const ModelFile& model);

}  // namespace qv::bake
