#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Bitmap.h"
#include "engine/assets/DeviceCopy.h"
#include "engine/core/Math.h"

namespace qv {

class Data;
class SceneObject;

/// Triangles in an object's own space. cross(b - a, c - a) points out of a triangle's front. Every attribute has one
/// entry a vertex, but for `influences`, which only a skinned mesh has, and for `lightUvs` and `colors` once complete:
/// they are empty where every vertex has (0, 0) and white, as most meshes do.
struct Mesh {
    /// The triangles that share a material.
    struct Section {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    /// The bones that move a vertex, the heaviest first.
    struct Influence {
        std::uint16_t bones[4] = {};
        Vec4 weights{1, 0, 0, 0};
    };

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Vec2> lightUvs;
    /// sRGB.
    std::vector<Rgba> colors;
    std::vector<Influence> influences;
    std::vector<std::uint32_t> indices;
    std::vector<Section> sections;
    /// For each bone, from the mesh's space to the bone's in the pose that the mesh was made in.
    std::vector<Mat4> inverseBindMatrices;
    Bounds bounds;

    mutable std::unique_ptr<DeviceCopy> deviceCopy;

    /// Works out the bounds and fills in what was left out: plain attributes, and one section of all triangles.
    /// Light map coordinates and colours that are the same plain value for every vertex are dropped.
    void complete();
};

using MeshPtr = std::shared_ptr<const Mesh>;

/// A field that names a shape of size 1 around the origin: `Quad` (facing -z), `Plane` (facing up) or `Cube`.
void readField(const Data& data, MeshPtr& value, SceneObject& self);

}  // namespace qv
