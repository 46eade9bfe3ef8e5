/*
 * Reads a map's materials from its table by name and keeps them for later requests. Each gets the
 * parameters for the renderer, and its texture is also reduced to a mean colour and coverage for
 * baking.
 */
#include "tools/bake/map/MapMaterial.h"

#include <glm/gtc/color_space.hpp>

#include "tools/bake/Job.h"

namespace qv::bake {
namespace {

constexpr float kMeanSteps = 64;

}  // namespace

const MapMaterial& MapMaterials::named(const std::string& name, const Data& place) {
    const auto found = known_.find(name);
    // Elements of a std::map stay in place as others are added, so references handed out earlier
    // hold.
    return found != known_.end() ? found->second : known_.emplace(name, read(name, place)).first->second;
}

MapMaterial MapMaterials::read(const std::string& name, const Data& place) {
    const size_t slash = name.find('/');
    const bool isPicture = slash != std::string::npos;
    // A picture's own entry comes first; "Sign/Exit" falls back to "Sign/" only without one.
    const Data& entry = isPicture && !table_[name] ? table_[name.substr(0, slash + 1)] : table_[name];
    if (!entry) place.fail("no material is named \"" + name + "\"");

    MapMaterial material;
    material.name = name;
    material.shader = entry["shader"].valueOr<std::string>("Standard");
    material.surface = entry["surface"].valueOr<std::string>("Concrete");
    material.tile = entry["tile"].isList() ? entry["tile"].as<Vec2>() : Vec2(entry["tile"].valueOr(1.f));
    material.cutoff = entry["_Cutoff"].valueOr(0.f);
    material.glow = entry["_EmissionIntensity"].valueOr(0.f);
    material.isTwoSided = entry["_TwoSided"].valueOr(0) != 0;
    material.isFoliage = entry["foliage"].valueOr(false);

    std::vector<Data::Entry> parameters{{"shader", Data::scalar(material.shader)}};
    for (const Data::Entry& member : entry.entries()) {
        // Only keys with a leading underscore go on to the renderer; `tile` or `foliage` stay
        // here.
        if (member.first.starts_with('_')) parameters.push_back(member);
    }
    const std::string picture = entry["picture"].valueOr(isPicture ? name : "Surface/" + name);
    if (picture != "none") {
        parameters.emplace_back("_MainTex", Data::scalar("Texture/" + picture));
        material.texture = Picture::fromPng(job_.baked("Texture/" + picture + ".png"));
        // Rounds to steps of 1/64: 0.503 * 64 = 32.2 becomes 32, which gives 0.5.
        const Vec4 mean = glm::round(material.texture.average() * kMeanSteps) / kMeanSteps;
        material.albedo = glm::convertSRGBToLinear(Vec3(mean));
        material.coverage = mean.a;
    }
    material.parameters = Data::map(std::move(parameters));
    return material;
}

}  // namespace qv::bake
