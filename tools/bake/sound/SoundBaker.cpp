/*
 * Turns one source file of sound descriptions into WAV files. Recipes are filled into each sound
 * first and into each of its layers later; a `Track` then mixes the layers and its finished bytes
 * go to the job. The variants of a sound differ in pitch and in their random numbers.
 */
#include "tools/bake/sound/SoundBaker.h"

#include "tools/bake/Job.h"
#include "tools/bake/sound/Track.h"

namespace qv::bake {
namespace {

/// Neighbouring variants lie this far apart in pitch.
constexpr float kVariantSpacing = 0.06f;

/// A sound or a layer with the recipe that it uses filled in; its own keys hold over the recipe's.
Data resolve(const Data& description, const Data& recipes) {
    const Data& use = description["use"];
    if (!use) return description;
    if (!recipes[use.text()]) use.fail("there is no recipe \"" + use.text() + '"');

    const Data& recipe = recipes[use.text()];
    // The values under `with` replace the recipe's default `params` before they are put into its
    // text.
    const Data filled = recipe.substituted(recipe["params"].merged(description["with"]));
    std::vector<Data::Entry> entries = filled.merged(description).entries();
    std::erase_if(entries, [](const Data::Entry& entry) {
        return entry.first == "use" || entry.first == "with" || entry.first == "params";
    });
    return Data::map(std::move(entries), description);
}

Random seededBy(std::string_view name) {
    std::uint64_t seed = 0;
    // The cast gives the same seed whether `char` is signed or not: "ab" gives 97 * 131 + 98 =
    // 12805.
    for (const char letter : name) seed = seed * 131 + static_cast<unsigned char>(letter);
    return Random(seed);
}

}  // namespace

void bakeSounds(Job& job) {
    const Data source = job.source();
    source.allowKeys({"recipes", "sounds"});
    const Data recipes = job.data("art/sounds/library/layers.yaml").merged(source["recipes"]);

    for (const auto& [name, description] : source.at("sounds").entries()) {
        const Data sound = resolve(description, recipes);
        const int variants = sound["variants"].valueOr(1);
        for (int variant = 1; variant <= variants; ++variant) {
            const std::string path = job.name() + '/' + name + (variants > 1 ? std::to_string(variant) : "");
            // Variants are centred on the sound's own pitch: three of them get the factors 0.94, 1
            // and 1.06, and a single one gets 1.
            const float shift = sound["shift"].valueOr(1.f) * (1 + kVariantSpacing * (variant - (variants + 1) / 2.f));
            Track track(sound, shift, seededBy(path));
            for (const Data& layer : sound.at("layers").items()) track.addLayer(resolve(layer, recipes));
            job.write(path + ".wav", track.finish());
        }
    }
}

}  // namespace qv::bake
