/*
 * Poses a mesh by its bones on the processor. boneMatrices joins each bone's world matrix to its
 * inverse bind matrix, and the static pose blends those by each vertex's weights. The bounds come
 * from the first bone alone, without posing anything.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(SkinnedMeshRenderer, SurfaceRenderer) {}

Bounds SkinnedMeshRenderer::bounds() const {
    // Outstretched limbs reach farther than those of the pose that the mesh was made in.
    constexpr float kStretch = 1.25f;
    if (!mesh || mesh->inverseBindMatrices.empty() || bones.empty() || !bones.front()) return {};
    // The mesh's box, carried into the first bone's own space.
    const Bounds rest = mesh->bounds.transformed(mesh->inverseBindMatrices.front());
    const Mat4& root = bones.front()->worldMatrix();
    // The farthest corner's distance from the bone: a box from (-1, -2, -1) to (1, 3, 1) gives the
    // length of (1, 3, 1), about 3.3, and 4.1 once stretched. The bone's scale is read from its y
    // axis only.
    const float reach = glm::length(glm::max(-rest.min, rest.max)) * glm::length(root[1]) * kStretch;
    return {Vec3(root[3]) - reach, Vec3(root[3]) + reach};
}

Mat4 SkinnedMeshRenderer::boneMatrix(std::size_t bone) const {
    // Without its bone, a vertex follows the object itself.
    if (bone >= bones.size() || !bones[bone]) return object().worldMatrix();
    return bones[bone]->worldMatrix() * mesh->inverseBindMatrices[bone];
}

Vec3 SkinnedMeshRenderer::vertexPosition(std::uint32_t index) const {
    // Uses the first influence only, so a vertex blended from several bones comes out near its
    // posed place, not exactly on it.
    return boneMatrix(mesh->influences[index].bones[0]) * Vec4(mesh->positions[index], 1);
}

void SkinnedMeshRenderer::pose(std::vector<Vec3>& positions, std::vector<Vec3>* normals) const {
    // Kept between calls to spare an allocation, and shared by all renderers, so this overload
    // must stay on one thread.
    static std::vector<Mat4> matrices;
    boneMatrices(matrices);
    pose(*mesh, matrices, positions, normals);
}

void SkinnedMeshRenderer::boneMatrices(std::vector<Mat4>& matrices) const {
    matrices.clear();
    // Counts the bind matrices, not the bones, so a short list of bones still yields a matrix for
    // each index.
    for (std::size_t bone = 0; bone < mesh->inverseBindMatrices.size(); ++bone) matrices.push_back(boneMatrix(bone));
}

namespace {

// Written out rather than glm's products, which the compiler does not inline; each takes the same steps in the same
// order as glm's, so that a figure is posed to the same bits.

void scaled(const Mat4& matrix, float weight, Mat4& into) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) into[column][row] = matrix[column][row] * weight;
    }
}

void addScaled(const Mat4& matrix, float weight, Mat4& into) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) into[column][row] += matrix[column][row] * weight;
    }
}

/// `matrix * Vec4(point, w)`, without its fourth row.
Vec3 transformed(const Mat4& matrix, Vec3 point, float w) {
    Vec3 result;
    for (int row = 0; row < 3; ++row) {
        result[row] =
            (matrix[0][row] * point.x + matrix[1][row] * point.y) + (matrix[2][row] * point.z + matrix[3][row] * w);
    }
    return result;
}

}  // namespace

void SkinnedMeshRenderer::pose(const Mesh& mesh, std::span<const Mat4> bones, std::vector<Vec3>& positions,
                               std::vector<Vec3>* normals) {
    positions.resize(mesh.influences.size());
    if (normals) normals->resize(positions.size());
    const auto place = [&](std::size_t i, const Mat4& matrix) {
        positions[i] = transformed(matrix, mesh.positions[i], 1);
        // With w at 0 the translation drops out. The result is not brought back to unit length
        // here.
        if (normals) (*normals)[i] = transformed(matrix, mesh.normals[i], 0);
    };
    Mat4 blended;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto& [bone, weights] = mesh.influences[i];
        // No second weight means a single bone, whose matrix is used as it is, without blending.
        if (weights[1] == 0) {
            place(i, bones[bone[0]]);
            continue;
        }
        scaled(bones[bone[0]], weights[0], blended);
        // Stops at the first weight of 0, so used weights must come first: (0.6, 0.4, 0, 0) blends
        // two bones.
        for (int k = 1; k < 4 && weights[k] > 0; ++k) addScaled(bones[bone[k]], weights[k], blended);
        place(i, blended);
    }
}

}  // namespace qv
