#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Data.h"
#include "tools/bake/model/Mesh.h"
#include "tools/bake/model/Solid.h"

namespace qv::bake {

/// One placed copy of a part: finished faces in the model's space.
struct Shape {
    /// The part as it was written.
    Data part;
    /// What it inherited, with its own on top: the language's style members and the caller's `styleKeys`.
    Data style;
    /// From the part's own space; it mirrors when its determinant is negative.
    Mat4 transform{1};
    /// Empty for a marker.
    std::vector<Face> faces;

    std::string material() const { return style["material"].valueOr(std::string()); }
};

struct ShapeOptions {
    Mat4 transform{1};
    /// What every part inherits.
    Data style{};
    Detail detail = Detail::Near;
    /// Parts that fit in a cube of this edge, in metres, are left out.
    float smallestPart = 0;
    /// Further members that parts may have, and hand down to the parts inside them.
    std::vector<std::string_view> styleKeys{};
    /// Further members that parts may have. Such a part gives a shape even when it has no primitive.
    std::vector<std::string_view> markerKeys{};
    /// The node that a bone's name stands for. Without it, bones are ignored.
    std::function<int(const std::string& name, const Data& place)> findBone{};
    /// Metres to a tile of a material's texture, for parts that give no `tile`; 1 without it.
    std::function<Vec2(const std::string& material)> tileOf{};
    /// The ground's height under a point, by which parts with `drop` are raised.
    std::function<float(Vec3 point)> groundHeight{};
};

/// Builds a list of parts, or one part, of an expanded source. docs/models.md describes the language.
std::vector<Shape> buildShapes(const Data& parts, const ShapeOptions& options);

Mesh meshOf(const std::vector<Shape>& shapes);

/// A colour of a source, in linear light.
Vec3 linearColor(const Data& color);

}  // namespace qv::bake
