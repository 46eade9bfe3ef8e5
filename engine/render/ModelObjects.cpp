/*
 * Turns a model into a tree of object definitions, built once for each path and kept.
 * `importModel` first traces the lineage of the nodes, then builds the objects from the roots
 * down. Renderers get their mesh, materials and bones later, through a callback that each
 * definition carries.
 */
#include "engine/render/ModelObjects.h"

#include <map>

#include "engine/assets/Model.h"
#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace qv {
namespace {

/// Where a node lies in its model: the names from a root node down to it.
using Lineage = std::vector<std::string_view>;

// `lineage` is taken by value, so that siblings do not see each other's names. The results are
// stored by node index.
void traceLineages(const Model& model, int index, Lineage lineage, std::vector<Lineage>& lineages) {
    lineage.push_back(model.nodes[index].name);
    // The children copy the lineage before it is moved from, so this loop has to come first.
    for (int child : model.nodes[index].children) traceLineages(model, child, lineage, lineages);
    lineages[index] = std::move(lineage);
}

std::string pathBetween(const Lineage& from, const Lineage& to) {
    // Skips the ancestors that both share, climbs out of the rest of `from` and descends into the
    // rest of `to`. From root/hips/body to root/hips/arm/hand the path is "./../arm/hand".
    const auto [up, down] = std::ranges::mismatch(from, to);
    std::string path = ".";
    for (auto step = up; step != from.end(); ++step) path += "/..";
    for (auto step = down; step != to.end(); ++step) path.append("/").append(*step);
    return path;
}

/// Definitions are kept for the run, and a model may be unloaded meanwhile: a renderer is given the node of the model
/// as it is loaded when the renderer is made.
ComponentDef rendererOf(const std::string& path, const Model& model, int index, const std::vector<Lineage>& lineages) {
    const Model::Node& node = model.nodes[index];
    std::vector<std::string> bonePaths;
    // A bone may be anywhere in the model, so all lineages must be traced before the first object
    // is built.
    for (int bone : node.bones) bonePaths.push_back(pathBetween(lineages[index], lineages.at(bone)));

    const auto configure = [path, index, bonePaths](Component& component) {
        const Model::Node& node = Model::load(path).nodes[index];
        auto& renderer = static_cast<SurfaceRenderer&>(component);
        renderer.mesh = node.mesh;
        renderer.setMaterials(node.materials);
        for (const std::string& path : bonePaths) {
            // Looking the bones up from the renderer's own object binds each instance to its own
            // skeleton. The cast holds because bone paths exist only where the type chosen below
            // is the skinned one.
            static_cast<SkinnedMeshRenderer&>(renderer).bones.emplace_back(renderer.object().child(path));
        }
    };
    return {ComponentType::named(bonePaths.empty() ? "MeshRenderer" : "SkinnedMeshRenderer"), {}, configure};
}

ObjectDef objectOf(const std::string& path, const Model& model, int index, const std::vector<Lineage>& lineages) {
    const Model::Node& node = model.nodes[index];
    ObjectDef object{.name = node.name, .position = node.position, .rotation = node.rotation, .scale = node.scale};
    if (node.mesh) object.components.push_back(rendererOf(path, model, index, lineages));
    for (int child : node.children) object.children.push_back(objectOf(path, model, child, lineages));
    // Comes last, when the definition already has its pose, renderer and children.
    if (node.extras) object.apply(node.extras);
    return object;
}

const ObjectDef& importModel(const std::string& path) {
    // Adding to a `std::map` does not move its other entries, so references returned earlier stay
    // valid.
    static std::map<std::string, ObjectDef> imported;
    if (const auto known = imported.find(path); known != imported.end()) return known->second;

    const Model& model = Model::load(path);
    // The lineages view names held by the model, so they are used only within this call.
    std::vector<Lineage> lineages(model.nodes.size());
    for (int root : model.roots) traceLineages(model, root, {}, lineages);
    ObjectDef object{.name = std::filesystem::path(path).filename()};
    for (int root : model.roots) object.children.push_back(objectOf(path, model, root, lineages));
    return imported.emplace(path, std::move(object)).first->second;
}

}  // namespace

void installModelImporter() {
    Template::setModelImporter(importModel);
}

}  // namespace qv
