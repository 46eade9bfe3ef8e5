#pragma once

#include <vector>

#include "tools/bake/texture/Mask.h"

namespace qv::bake {

/// One coat of paint in a picture: masks that say where, a colour, and a way to mix it with what lies below.
class Layer {
public:
    /// `size` and `pixel` are the picture's; `seed` is used unless the layer names its own.
    Layer(const Data& data, Vec2 size, float pixel, std::uint32_t seed);

    /// Paints one point, and raises it by the layer's relief.
    void apply(Vec2 point, Vec4& color, float& height) const;

private:
    using Blend = Vec4 (*)(Vec4 below, Vec3 paint, float alpha);

    void readPaint(const Data& data);
    void readCopies(const Data& data);
    Coverage coverageAt(Vec2 point) const;
    Vec4 paintAt(Vec2 point, const Coverage& coverage) const;

    MaskContext context_;
    std::vector<Mask> masks_;
    /// Each takes a point of the picture to the masks' own space.
    std::vector<glm::mat3> copies_;
    std::vector<Vec4> colors_;
    std::function<float(Vec2)> gradient_;
    Blend blend_;
    /// Distance, and features across the picture.
    Vec2 warp_;
    float opacity_;
    float relief_;
    bool inverted_;
};

}  // namespace qv::bake
