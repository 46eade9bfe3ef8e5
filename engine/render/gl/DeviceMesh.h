#pragma once

#include <array>
#include <span>

#include "engine/assets/Mesh.h"
#include "engine/render/Clusters.h"
#include "engine/render/gl/Program.h"

namespace qv::gl {

/// A mesh's vertices on the device. Its triangles stay with the processor, which sends only those that can be seen.
class DeviceMesh : public DeviceCopy {
public:
    static DeviceMesh& of(const Mesh& mesh);

    explicit DeviceMesh(const Mesh& mesh);

    /// Of a rigid mesh.
    const Clusters& clusters(std::size_t section) const { return sections_[section]; }

    void bind() const { glBindVertexArray(vertexArray_); }
    /// Replaces the positions and normals, for a skinned mesh.
    void pose(std::span<const Vec3> positions, std::span<const Vec3> normals) const;

private:
    template <class T>
    void fill(Attribute attribute, std::span<const T> values, GLenum usage) const;
    /// Without values, every vertex has `plain`.
    template <class T>
    void fillOr(Attribute attribute, std::span<const T> values, Vec4 plain) const;

    VertexArrayName vertexArray_;
    std::array<BufferName, kColor + 1> buffers_;
    std::vector<Clusters> sections_;
};

}  // namespace qv::gl
