/*
 * Keeps the one table that says which baker turns which content folder into which output folder.
 * Bakery walks it to find jobs, runs lower stages first, and mixes each entry's code digest into
 * its job keys, so changing a baker's sources makes its jobs run again.
 */
#include <stdexcept>

#include "tools/bake/Baker.h"
#include "tools/bake/BakerCode.h"
#include "tools/bake/Files.h"
#include "tools/bake/map/MapBaker.h"
#include "tools/bake/model/ModelBaker.h"
#include "tools/bake/sound/SoundBaker.h"
#include "tools/bake/texture/Painter.h"

namespace qv::bake {
namespace {

/// The digest of the code in these folders of the bakers: a baker's own, and those of the bakers it builds on.
std::string codeIn(std::initializer_list<std::string_view> folders) {
    std::string digests;
    for (std::string_view folder : folders) {
        const std::string_view digest = folderDigest(folder);
        // An unknown folder must fail here, since an empty digest would let code change without
        // changing the key.
        if (digest.empty())
            throw std::logic_error("the build takes no digest of the bakers' folder " + std::string(folder));
        digests.append(digest);
    }
    return digestOf(digests);
}

}  // namespace

std::span<const Baker> allBakers() {
    // Built once and kept until exit, because Bakery's tasks hold pointers into it.
    static const Baker kBakers[] = {
        {.sources = "art/textures", .outputs = "Texture", .bake = bakePictures, .code = codeIn({"texture"})},
        {.sources = "art/images", .outputs = "Image", .bake = bakePictures, .code = codeIn({"texture"})},
        {.sources = "art/sounds", .outputs = "Audio", .bake = bakeSounds, .code = codeIn({"sound"})},
        {.sources = "art/models",
         .outputs = "Model",
         .stage = 1,
         .bake = bakeModels,
         .code = codeIn({"model", "texture"})},
        {.sources = "art/maps",
         .outputs = "Map",
         .version = kMapBakerVersion,
         .stage = 1,
         .bake = bakeMap,
         .code = codeIn({"map", "model", "texture"})},
    };
    return kBakers;
}

}  // namespace qv::bake
