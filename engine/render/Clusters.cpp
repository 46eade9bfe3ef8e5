/*
 * Cuts the triangles of a mesh section into compact runs and later copies out the indices of those
 * that face an eye. The constructor fills `triangles_` and hands all of it to `split`, which
 * reorders that array in place and records each finished run as a range within it. `appendFacing`
 * reads through those ranges, so the array must keep its order and size once the constructor is
 * done.
 */
#include "engine/render/Clusters.h"

namespace qv {
namespace {

constexpr std::size_t kMostTriangles = 48;

int longestAxis(Vec3 size) {
    if (size.x >= size.y && size.x >= size.z) return 0;
    return size.y >= size.z ? 1 : 2;
}

}  // namespace

Clusters::Clusters(const Mesh& mesh, const Mesh::Section& section) {
    // A mesh with influences gets no clusters, so `all()` is empty for it.
    if (!mesh.influences.empty()) return;
    triangles_.reserve(section.indexCount / 3);
    // An incomplete triangle at the end is dropped: 8 indices give two triangles.
    for (std::uint32_t i = 0; i + 2 < section.indexCount; i += 3) {
        const std::uint32_t* corners = &mesh.indices[section.firstIndex + i];
        const Vec3 anchor = mesh.positions[corners[0]];
        const Vec3 normal = glm::cross(mesh.positions[corners[1]] - anchor, mesh.positions[corners[2]] - anchor);
        // The plane's dot product with a point is positive on the side that the normal points to.
        // The normal keeps its length, as only the sign is used.
        triangles_.push_back({Vec4(normal, -glm::dot(normal, anchor)), {corners[0], corners[1], corners[2]}});
    }
    if (!triangles_.empty()) split(mesh, triangles_);
}

void Clusters::split(const Mesh& mesh, std::span<Triangle> triangles) {
    Bounds bounds;
    for (const Triangle& triangle : triangles) {
        for (std::uint32_t corner : triangle.corners) bounds.include(mesh.positions[corner]);
    }
    if (triangles.size() <= kMostTriangles) {
        // In the order of their vertices, so that the device transforms a shared one once.
        std::ranges::sort(triangles, {}, [](const Triangle& triangle) { return triangle.corners[0]; });
        clusters_.push_back({bounds, static_cast<std::uint32_t>(triangles.data() - triangles_.data()),
                             static_cast<std::uint32_t>(triangles.size())});
        return;
    }
    const int axis = longestAxis(bounds.size());
    const std::size_t half = triangles.size() / 2;
    // The sum of the three corners orders triangles as their centroids would, without a division.
    // Only the halves are told apart, which is cheaper than a full sort: 100 triangles become 50
    // and 50, then four runs of 25.
    std::ranges::nth_element(triangles, triangles.begin() + static_cast<std::ptrdiff_t>(half), {},
                             [&](const Triangle& triangle) {
                                 const auto [a, b, c] = triangle.corners;
                                 return mesh.positions[a][axis] + mesh.positions[b][axis] + mesh.positions[c][axis];
                             });
    split(mesh, triangles.first(half));
    split(mesh, triangles.subspan(half));
}

void Clusters::appendFacing(const Cluster& cluster, Vec4 eye, std::vector<std::uint32_t>& indices) const {
    // Written without a branch, which would be mispredicted every other time.
    std::size_t end = indices.size();
    // Makes room for the whole cluster, since each triangle is written before its test. One that
    // faces away leaves `end` where it was, so the next overwrites it, and the last resize cuts
    // off what remains.
    indices.resize(end + cluster.count * 3);
    for (const Triangle& triangle : std::span(triangles_).subspan(cluster.first, cluster.count)) {
        std::ranges::copy(triangle.corners, &indices[end]);
        end += glm::dot(triangle.plane, eye) >= 0 ? 3 : 0;
    }
    indices.resize(end);
}

}  // namespace qv
