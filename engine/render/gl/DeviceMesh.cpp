/*
 * Copies a mesh's vertex data into one buffer per attribute and records the layout in a vertex
 * array. The mesh owns the copy, which is made at first use and again once its context has gone.
 * Skinned meshes later refill two of those buffers.
 */
#include "engine/render/gl/DeviceMesh.h"

namespace qv::gl {

DeviceMesh& DeviceMesh::of(const Mesh& mesh) {
    const auto* known = static_cast<DeviceMesh*>(mesh.deviceCopy.get());
    if (!known || !known->vertexArray_.valid()) mesh.deviceCopy = std::make_unique<DeviceMesh>(mesh);
    return static_cast<DeviceMesh&>(*mesh.deviceCopy);
}

template <class T>
void DeviceMesh::fill(Attribute attribute, std::span<const T> values, GLenum usage) const {
    constexpr bool kBytes = std::is_same_v<T, Rgba>;
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[attribute]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size_bytes()), values.data(), usage);
    // Records the buffer now bound to GL_ARRAY_BUFFER in the bound vertex array, so both are bound
    // first. A Vec3 gives 12 / 4 = 3 floats; an Rgba gives 4 bytes scaled to 0..1, so 255 reads as
    // 1.
    glVertexAttribPointer(attribute, kBytes ? 4 : sizeof(T) / 4, kBytes ? GL_UNSIGNED_BYTE : GL_FLOAT, kBytes, 0,
                          nullptr);
    glEnableVertexAttribArray(attribute);
}

template <class T>
void DeviceMesh::fillOr(Attribute attribute, std::span<const T> values, Vec4 plain) const {
    if (!values.empty()) return fill(attribute, values, GL_STATIC_DRAW);
    // The one value goes for every mesh that lacks the attribute, and nothing else sets it.
    glDisableVertexAttribArray(attribute);
    glVertexAttrib4f(attribute, plain.x, plain.y, plain.z, plain.w);
}

DeviceMesh::DeviceMesh(const Mesh& mesh) {
    bind();
    fill<Vec3>(kPosition, mesh.positions, GL_STATIC_DRAW);
    fill<Vec3>(kNormal, mesh.normals, GL_STATIC_DRAW);
    fill<Vec2>(kUv, mesh.uvs, GL_STATIC_DRAW);
    fillOr<Vec2>(kLightUv, mesh.lightUvs, {0, 0, 0, 1});
    fillOr<Rgba>(kColor, mesh.colors, {1, 1, 1, 1});
    for (const Mesh::Section& section : mesh.sections) sections_.emplace_back(mesh, section);
}

// New storage each time, so a draw already sent keeps the vertices it was given.
void DeviceMesh::pose(std::span<const Vec3> positions, std::span<const Vec3> normals) const {
    bind();
    fill(kPosition, positions, GL_STREAM_DRAW);
    fill(kNormal, normals, GL_STREAM_DRAW);
}

}  // namespace qv::gl
