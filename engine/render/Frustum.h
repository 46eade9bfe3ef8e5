#pragma once

#include <array>

#include "engine/core/Math.h"

namespace qv {

/// The volume that a projection shows. Its tests err on the side of "inside".
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);

    bool touches(const Bounds& box) const;

private:
    std::array<Vec4, 6> planes_{};
};

}  // namespace qv
