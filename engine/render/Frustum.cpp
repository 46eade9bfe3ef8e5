/*
 * Derives six planes from a view-projection matrix and tests boxes against them.
 */
#include "engine/render/Frustum.h"

namespace qv {

Frustum::Frustum(const Mat4& viewProjection) {
    // GLM indexes columns, so the transpose makes `rows[i]` a row. The planes are then -w <= x <=
    // w, and likewise for y and z.
    const Mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[axis * 2] = rows[3] + rows[axis];
        planes_[axis * 2 + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::touches(const Bounds& box) const {
    if (box.empty()) return false;
    const Vec3 centre = box.center();
    const Vec3 reach = box.max - centre;
    return std::ranges::all_of(planes_, [&](const Vec4& plane) {
        // Tests the corner furthest along the plane's normal: if even that is behind, the whole
        // box is.
        return glm::dot(Vec3(plane), centre) + glm::dot(glm::abs(Vec3(plane)), reach) + plane.w >= 0;
    });
}

}  // namespace qv
