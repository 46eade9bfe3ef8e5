#pragma once

#include <map>
#include <string>

#include "engine/core/Data.h"
#include "tools/bake/texture/Picture.h"

namespace qv::bake {

class Job;

/// A material of a map: what the renderer is told, and what baking needs to know of it.
struct MapMaterial {
    std::string name;
    /// As the renderer reads them, without the light map.
    Data parameters;
    std::string shader;
    /// The kind of ground that feet and bullets meet.
    std::string surface;
    /// Metres to one repetition of the texture.
    Vec2 tile{1};
    Picture texture{1, 1, Vec4(1)};
    /// The means of the texture's colour, in linear light, and of its alpha; rounded, so that new grain changes
    /// neither.
    Vec3 albedo = kOne;
    float coverage = 1;
    /// Texels with less alpha are holes.
    float cutoff = 0;
    float glow = 0;
    bool isTwoSided = false;
    /// Leaves are lit as if they faced the sky, which stands in for the light that passes through them.
    bool isFoliage = false;

    bool isOpaque() const { return shader == "Standard"; }
    bool isLit() const { return isOpaque() || shader == "Glass"; }
};

/// The materials that a map uses, read from its table when first asked for. References stay valid.
class MapMaterials {
public:
    MapMaterials(Job& job, Data table) : job_(job), table_(std::move(table)) {}

    /// "Brick" shows Texture/Surface/Brick. "Sign/Exit" shows Texture/Sign/Exit, with the entry "Sign/".
    const MapMaterial& named(const std::string& name, const Data& place);

private:
    MapMaterial read(const std::string& name, const Data& place);

    Job& job_;
    Data table_;
    std::map<std::string, MapMaterial> known_;
};

}  // namespace qv::bake
