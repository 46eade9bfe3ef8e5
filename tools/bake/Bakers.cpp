#include "tools/bake/Baker.h"
#include "tools/bake/map/MapBaker.h"
#include "tools/bake/model/ModelBaker.h"
#include "tools/bake/sound/SoundBaker.h"
#include "tools/bake/texture/Painter.h"

namespace qv::bake {

std::span<const Baker> allBakers() {
    static constexpr Baker kBakers[] = {
        {.sources = "art/textures", .outputs = "Texture", .version = 1, .bake = bakePictures},
        {.sources = "art/images", .outputs = "Image", .version = 1, .bake = bakePictures},
        {.sources = "art/sounds", .outputs = "Audio", .version = 1, .bake = bakeSounds},
        {.sources = "art/models", .outputs = "Model", .version = 1, .stage = 1, .bake = bakeModels},
        {.sources = "art/maps", .outputs = "Map", .version = kMapBakerVersion, .stage = 1, .bake = bakeMap},
    };
    return kBakers;
}

}  // namespace qv::bake
