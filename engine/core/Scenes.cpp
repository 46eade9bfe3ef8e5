/*
 * Turns requests for scenes into live objects, a step per frame. A call to load only checks the
 * name and notes a request: at most one that replaces, and a list of additive ones. `advanceLoads`
 * later reads a slice of each request or wakes its scene. Object definitions gather in
 * `definitions`, shared by requests for the same scene. Waking can run listeners that ask for
 * further loads or unloads, so a request leaves the shared state before its scene wakes.
 */
#include "engine/core/Scenes.h"

#include <map>

#include "engine/core/Content.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace qv {
namespace {

constexpr std::string_view kFolder = "Scenes/";
/// A background load reads its scene in about this many frames.
constexpr std::size_t kBackgroundSlices = 8;

/// A scene's file, and the definitions made from it so far. Kept for the run, as templates are.
struct SceneDef {
    Data objects;
    std::vector<ObjectDef> roots;

    std::size_t size() const { return objects.items().size(); }

    // Makes definitions in file order, going on from where the last call stopped. A root joins
    // `roots` only once `apply` has succeeded, so `roots.size()` is the index of the next object
    // to read.
    void readUpTo(std::size_t count) {
        while (roots.size() < std::min(count, size())) {
            ObjectDef root;
            root.apply(objects.items()[roots.size()]);
            roots.push_back(std::move(root));
        }
    }
};

struct Request {
    std::string name;
    std::shared_ptr<SceneLoad> load = std::make_shared<SceneLoad>();
    // A plain load sets this straight to `kBackgroundSlices`, so it skips the slices and may wake
    // at the next `advanceLoads`.
    std::size_t slicesRead = 0;
    /// Set when the scene is unloaded before the request has woken it.
    bool forgotten = false;

    bool isRead() const { return slicesRead >= kBackgroundSlices; }
    bool mayWake() const { return isRead() && load->allowStart; }
};

std::string currentName;
std::optional<Request> replacing;
std::vector<std::shared_ptr<Request>> additive;
/// What the additive loads of each scene made.
std::map<std::string, std::vector<Handle<SceneObject>>> additiveRoots;

/// Each scene's file as it was first read in this engine.
std::map<std::string, SceneDef> definitions;

SceneDef& definitionOf(const std::string& name) {
    if (const auto known = definitions.find(name); known != definitions.end()) return known->second;
    const Data file = Data::load(content::require(std::string(kFolder) + name, ".yaml"));
    return definitions[name] = SceneDef{file.at("objects")};
}

void requireScene(const std::string& name) {
    if (!Scenes::exists(name)) throw Error("there is no scene \"{}\"", name);
}

std::vector<SceneObject*> wakeScene(const std::string& name) {
    SceneDef& scene = definitionOf(name);
    // After a plain load nothing may have been read yet, and the whole scene is read here; after
    // the slices this does nothing.
    scene.readUpTo(scene.size());
    std::vector<SceneObject*> roots = instantiateRoots(scene.roots);
    Scenes::loaded().emit(name);
    return roots;
}

void readSlice(Request& request) {
    SceneDef& scene = definitionOf(request.name);
    // Multiplying before dividing spreads the objects evenly and ends on all of them: 20 objects
    // reach 2, 5, 7, 10, 12, 15, 17 and 20.
    scene.readUpTo(scene.size() * ++request.slicesRead / kBackgroundSlices);
    request.load->progress = SceneLoad::kReady * (static_cast<float>(request.slicesRead) / kBackgroundSlices);
}

void finish(const Request& request) {
    request.load->progress = 1;
    request.load->done = true;
}

void replaceScene(const Request& request) {
    World::clearScene();
    currentName = request.name;
    wakeScene(request.name);
    // Comes after waking, so listeners to `loaded` still see `done` as false.
    finish(request);
}

void addScene(const Request& request) {
    std::vector<Handle<SceneObject>>& made = additiveRoots[request.name];
    // Handles whose object is gone are dropped here, or repeated loads of one scene would pile
    // them up.
    std::erase_if(made, [](const Handle<SceneObject>& root) { return !root; });
    for (SceneObject* root : wakeScene(request.name)) made.emplace_back(root);
    finish(request);
}

/// Takes the additive loads one frame further, in order. What a waking scene asks for waits for the next frame.
void advanceAdditiveLoads(const std::vector<std::shared_ptr<Request>>& requests) {
    for (const std::shared_ptr<Request>& request : requests) {
        // `requests` is a copy, and may still hold a request that a scene woken earlier in this
        // loop has unloaded.
        if (request->forgotten) continue;
        if (!request->isRead()) {
            readSlice(*request);
        } else if (request->mayWake()) {
            std::erase(additive, request);
            addScene(*request);
        }
    }
}

}  // namespace

bool Scenes::exists(std::string_view name) {
    return content::find(std::string(kFolder).append(name), ".yaml").has_value();
}

void Scenes::load(const std::string& name) {
    loadInBackground(name);
    replacing->slicesRead = kBackgroundSlices;
}

std::shared_ptr<SceneLoad> Scenes::loadInBackground(const std::string& name) {
    // The check comes first, so a missing name leaves an earlier request in place. When one is
    // displaced, its `SceneLoad` stays as it was and never becomes done.
    requireScene(name);
    replacing = Request{name};
    return replacing->load;
}

void Scenes::loadAdditive(const std::string& name) {
    loadAdditiveInBackground(name);
    additive.back()->slicesRead = kBackgroundSlices;
}

std::shared_ptr<SceneLoad> Scenes::loadAdditiveInBackground(const std::string& name) {
    requireScene(name);
    additive.push_back(std::make_shared<Request>(Request{name}));
    return additive.back()->load;
}

const std::string& Scenes::current() {
    return currentName;
}

Signal<const std::string&>& Scenes::loaded() {
    static Signal<const std::string&> signal;
    return signal;
}

void Scenes::advanceLoads() {
    // Copied before the replacing scene wakes: an additive load requested while it wakes is not in
    // the copy and waits for the next frame.
    const std::vector<std::shared_ptr<Request>> additions = additive;
    if (replacing && !replacing->isRead()) {
        readSlice(*replacing);
    } else if (replacing && replacing->mayWake()) {
        // `replacing` is emptied before the scene wakes, so a load requested during waking is kept
        // and not overwritten.
        replaceScene(*std::exchange(replacing, std::nullopt));
    }
    advanceAdditiveLoads(additions);
}

void Scenes::unload(const std::string& name) {
    std::erase_if(additive, [&](const std::shared_ptr<Request>& request) {
        // Erasing alone would not reach the copy that `advanceLoads` may be going through; the
        // flag does.
        if (request->name == name) request->forgotten = true;
        return request->forgotten;
    });
    const auto made = additiveRoots.find(name);
    if (made == additiveRoots.end()) return;
    for (const Handle<SceneObject>& root : made->second) {
        if (root) root->destroy();
    }
    additiveRoots.erase(made);
}

void Scenes::shutDown() {
    replacing.reset();
    for (const std::shared_ptr<Request>& request : additive) request->forgotten = true;
    additive.clear();
    additiveRoots.clear();
    currentName.clear();
    definitions.clear();
}

}  // namespace qv
