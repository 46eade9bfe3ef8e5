/*
 * Bakes one map from its expanded source to its output files. The geometry is built first, then
 * its patches go through the search for unseen ones and are packed into the light map, and only
 * then is light computed. Light map and probes are asked of the job under a key made from the
 * bytes of their inputs, and the card is drawn last, from the finished light map.
 */
#include "tools/bake/map/MapBaker.h"

#include <fmt/format.h>

#include "tools/bake/Job.h"
#include "tools/bake/map/Atlas.h"
#include "tools/bake/map/LightBaker.h"
#include "tools/bake/map/MapCard.h"
#include "tools/bake/map/MapModel.h"
#include "tools/bake/model/Source.h"

namespace qv::bake {
namespace {

struct Quality {
    /// Metres between the light map's texels.
    float spacing;
    /// To a point, for each bounce.
    std::vector<int> rayCounts;
};

// Half a draft's spacing gives about four times the texels. Two ray counts mean two bounces.
const Quality kFinal{0.16f, {10, 40}};
const Quality kDraft{0.32f, {6, 16}};

// Copies raw memory, so it suits only plain values: a string or vector would add its pointers, not
// its contents.
template <class... Values>
void appendBytes(std::string& bytes, const Values&... values) {
    (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
}

/// All that decides a map's light. A prop that the map does not use, or a texture's grain, is no part of it.
std::string lightInputs(const MapGeometry& map, const Quality& quality) {
    const Lighting& lighting = map.lighting;
    std::string bytes;
    appendBytes(bytes, kMapBakerVersion, quality.spacing, map.area, lighting.toSun, lighting.sun, lighting.sky,
                lighting.fill);
    for (const Lamp& lamp : lighting.lamps) appendBytes(bytes, lamp);
    for (const Patch& patch : map.patches) {
        const MapMaterial& material = *patch.material;
        appendBytes(bytes, patch.castsShadow, patch.hasInside, material.albedo, material.cutoff, material.coverage);
        for (const Triangle& triangle : patch.triangles) appendBytes(bytes, triangle);
    }
    return bytes;
}

}  // namespace

void bakeMap(Job& job) {
    const Data source = expandedSource(job);
    source.allowKeys(
        {"area", "origin", "walkable", "sun", "skyLight", "fill", "sky", "card", "materials", "ground", "parts"});
    const Quality& quality = job.isDraft() ? kDraft : kFinal;
    MapMaterials materials(job, source.at("materials"));
    MapGeometry map = MapGeometry::build(source, materials);

    const auto castsShadow = [](const Patch& patch) { return patch.castsShadow; };
    findUnseen(map.patches, Tracer(map.patches, castsShadow), map.area);
    const glm::ivec2 size = packLightMap(map.patches, map.area, quality.spacing);

    // Built after the patches have passed through both calls above, so that it starts from their
    // final state.
    const Tracer tracer(map.patches, castsShadow);
    std::optional<LightBaker> baker;
    // Makes the baker on first use and shares it between both pictures; if neither lambda below
    // runs, it is never constructed.
    const auto light = [&]() -> const LightBaker& {
        return baker ? *baker : baker.emplace(map.patches, tracer, map.lighting, size, quality.rayCounts);
    };
    const std::string inputs = lightInputs(map, quality);
    const std::string lightMap = job.remember(inputs + "light", [&] { return light().lightMap().toPng(); });
    const std::string probes =
        job.remember(inputs + "probes", [&] { return light().probes(ProbeLattice::filling(map.area)).toPng(); });
    // Frees the baker's grids and pictures before the model and card are made. Nothing below calls
    // light().
    baker.reset();

    job.write(job.name() + ".glb", encodeGlb(mapModel(map, source, job.name())));
    job.write(job.name() + "/Light.png", lightMap);
    job.write(job.name() + "/Probes.png", probes);
    if (const Data& card = source["card"]) {
        job.write(fmt::format("Image/Icon/Scene/{}.png", card.at("icon").text()),
                  drawMapCard(source, map.patches, map.lighting, Picture::fromPng(lightMap)).toPng());
    }
}

}  // namespace qv::bake
