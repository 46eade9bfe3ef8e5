/*
 * Keeps the models read from .glb files in one map by path and hands out references into it. The
 * first request reads the file and later ones find the entry, until an unload erases it. A model
 * named by an object's field is pinned, because the field keeps a bare pointer.
 */
#include "engine/assets/Model.h"

#include <map>

#include "engine/core/Content.h"

namespace qv {

namespace {

struct Loaded {
    Model model;
    /// A field holds it by address, for the run.
    bool named = false;
};

std::map<std::string, Loaded, std::less<>>& loaded() {
    static std::map<std::string, Loaded, std::less<>> models;
    return models;
}

bool inUse(const Loaded& loaded) {
    return loaded.named || std::ranges::any_of(loaded.model.nodes, [](const Model::Node& node) {
               return node.mesh && node.mesh.use_count() > 1;
           });
}

// The map's entries stay put as others come and go, so the reference outlives later loads. A read
// that throws adds no entry, and the next request tries again.
Loaded& loadedAt(std::string_view path) {
    auto& models = loaded();
    if (const auto known = models.find(path); known != models.end()) return known->second;
    return models.emplace(path, Loaded{Model::read(content::require(path, ".glb"))}).first->second;
}

}  // namespace

const Model& Model::load(std::string_view path) {
    return loadedAt(path).model;
}

int Model::unloadUnused() {
    return static_cast<int>(std::erase_if(loaded(), [](const auto& entry) { return !inUse(entry.second); }));
}

int Model::count() {
    return static_cast<int>(loaded().size());
}

const AnimationClip* Model::clip(std::string_view name) const {
    const auto match = std::ranges::find(clips, name, &AnimationClip::name);
    return match == clips.end() ? nullptr : &*match;
}

void readField(const Data& data, const Model*& value, SceneObject&) {
    if (data && !content::find(data.text(), ".glb")) data.fail("there is no model \"" + data.text() + '"');
    if (!data) {
        value = nullptr;
        return;
    }
    Loaded& named = loadedAt(data.text());
    named.named = true;
    value = &named.model;
}

}  // namespace qv
