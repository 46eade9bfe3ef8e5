#include "engine/assets/Model.h"

#include <map>

#include "engine/core/Content.h"

namespace qv {

const Model& Model::load(std::string_view path) {
    static std::map<std::string, Model, std::less<>> loaded;
    if (const auto known = loaded.find(path); known != loaded.end()) return known->second;
    return loaded.emplace(path, read(content::require(path, ".glb"))).first->second;
}

const AnimationClip* Model::clip(std::string_view name) const {
    const auto match = std::ranges::find(clips, name, &AnimationClip::name);
    return match == clips.end() ? nullptr : &*match;
}

void readField(const Data& data, const Model*& value, SceneObject&) {
    if (data && !content::find(data.text(), ".glb")) data.fail("there is no model \"" + data.text() + '"');
    value = data ? &Model::load(data.text()) : nullptr;
}

}  // namespace qv
