#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/core/Data.h"

namespace qv {

/// A glTF file, converted to the game's space.
struct Model {
    struct Node {
        std::string name;
        Vec3 position = kZero;
        Quat rotation = kNoRotation;
        Vec3 scale = kOne;
        MeshPtr mesh;
        /// One for each section of the mesh.
        std::vector<MaterialPtr> materials;
        /// The nodes that a skinned mesh's influences count.
        std::vector<int> bones;
        std::vector<int> children;
        /// An object description, or absent.
        Data extras;
    };

    /// By resource path, such as "Model/Soldier"; read once and kept until `unloadUnused` finds it unused. A missing
    /// or malformed one is an `Error`. The reference is good until then; hold its meshes, or name it in a field, for
    /// longer.
    static const Model& load(std::string_view path);
    /// Drops the models whose meshes nothing but the model holds, unless a field has named them, and returns how many
    /// went. One that is asked for again is read anew.
    static int unloadUnused();
    /// Those that are loaded.
    static int count();
    static Model read(const std::filesystem::path& file);

    /// Null when there is none.
    const AnimationClip* clip(std::string_view name) const;

    std::vector<Node> nodes;
    std::vector<int> roots;
    std::vector<AnimationClip> clips;
};

/// A field that names a model by its path.
void readField(const Data& data, const Model*& value, SceneObject& self);

}  // namespace qv
