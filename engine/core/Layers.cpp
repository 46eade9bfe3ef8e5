/*
 * Turns layer names and numbers from content into indices and masks.
 */
#include "engine/core/Layers.h"

#include "engine/core/Content.h"
#include "engine/core/Data.h"
#include "engine/core/Text.h"

namespace qv {

int readLayer(const Data& data) {
    // Loaded once, at the first call.
    static const Data names = Data::load(content::require("Layers", ".yaml"));
    const Data& named = names[data.text()];
    // A name is translated first; anything else must itself be a number.
    const std::optional<int> layer = parseNumber<int>(named ? named.text() : data.text());
    if (!layer || *layer < 0 || *layer >= kLayerCount) data.fail("unknown layer \"" + data.text() + '"');
    return *layer;
}

LayerMask readLayerMask(const Data& data) {
    // {except: 3} gives every bit but bit 3.
    if (data.isMap()) return ~readLayerMask(data.at("except"));
    if (data.isScalar()) return data.text() == "all" ? kAllLayers : LayerMask::of(readLayer(data));
    // An absent value yields the empty mask.
    LayerMask mask;
    for (const Data& item : data.items()) mask = mask | LayerMask::of(readLayer(item));
    return mask;
}

}  // namespace qv
