#include "engine/assets/AssetStore.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <map>

#include "engine/assets/Material.h"
#include "engine/assets/Model.h"
#include "engine/assets/Texture.h"
#include "engine/core/Content.h"
#include "engine/core/Scenes.h"

namespace qv::assets {
namespace {

/// The first frame of a scene sends its meshes and textures to the device, decoding pictures on the way; the memory
/// that took is free again by the end of the second.
constexpr int kFramesAfterChange = 2;

struct Store {
    std::map<std::string, TexturePtr, std::less<>> textures;
    std::map<std::string, MaterialPtr, std::less<>> materials;
    /// Resource paths, and the files of the textures that they name.
    std::map<std::string, std::string, std::less<>> pictureFiles;
    /// An unload waits for the scene to change, then for a few frames of the new one.
    bool waiting = false;
    bool changed = false;
    /// Frames still to wait once the scene has changed.
    int framesToGo = 0;
    /// The scene of the last frame.
    std::string lastScene;
    std::function<void()> beforeReturningMemory;
};

Store& store() {
    static Store store;
    return store;
}

template <class Map>
int dropUnused(Map& assets) {
    return static_cast<int>(std::erase_if(assets, [](const auto& entry) { return entry.second.use_count() <= 1; }));
}

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

Census census() {
    Census census{.textures = static_cast<int>(store().textures.size()),
                  .materials = static_cast<int>(store().materials.size()),
                  .models = Model::count()};
    for (const auto& [file, texture] : store().textures) {
        // A file that could not be read leaves no texture.
        if (texture) census.textureBytes += std::int64_t{4} * texture->width() * texture->height();
    }
    return census;
}

int unloadUnused() {
    // Models first, since they hold materials, and materials hold textures.
    const int models = Model::unloadUnused();
    const int materials = dropUnused(store().materials);
    const int textures = dropUnused(store().textures);
    std::erase_if(store().pictureFiles, [](const auto& entry) { return !store().textures.contains(entry.second); });
    return models + materials + textures;
}

void unloadUnusedSoon() {
    store().waiting = true;
    store().changed = false;
    store().framesToGo = kFramesAfterChange;
}

void afterFrame() {
    Texture::forgetUntakenDecodes();
    Store& state = store();
    // However a scene was replaced, what only the old one used goes a few frames later, counted from the first change
    // since the unload was asked for: a scene that follows sooner, under whatever name, does not put it off, so that
    // the old scene's memory is given back before the heap grows for the next one.
    if (Scenes::current() != state.lastScene) {
        if (!state.waiting) state.framesToGo = kFramesAfterChange;
        state.waiting = true;
        state.changed = true;
        state.lastScene = Scenes::current();
    }
    if (!state.waiting || !state.changed || --state.framesToGo > 0) return;
    state.waiting = false;
    unloadUnused();
    if (state.beforeReturningMemory) state.beforeReturningMemory();
    releaseFreedMemory();
}

void setBeforeReturningMemory(std::function<void()> letGo) {
    store().beforeReturningMemory = std::move(letGo);
}

std::shared_ptr<Texture>& textureSlot(const std::string& file) {
    return store().textures[file];
}

std::string pictureFile(std::string_view path) {
    auto& files = store().pictureFiles;
    if (const auto known = files.find(path); known != files.end()) return known->second;
    const std::optional<std::filesystem::path> file = content::find(path, ".png");
    return file ? files.emplace(path, file->lexically_normal().string()).first->second : std::string();
}

std::shared_ptr<Material>& materialSlot(std::string_view path) {
    auto& materials = store().materials;
    const auto known = materials.find(path);
    return known != materials.end() ? known->second : materials[std::string(path)];
}

}  // namespace qv::assets
