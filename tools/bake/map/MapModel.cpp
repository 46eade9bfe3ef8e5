/*
 * Gathers a baked map into one ModelFile whose nodes carry their components as text, which is
 * formatted here and parsed again by Data. Visible patches are sorted into one mesh for each layer
 * and one primitive for each material; the sun and the air follow, and a walkable map also gets
 * colliders and a navigation area. The nodes all pass through one helper, which welds the mesh
 * before it stores it.
 */
#include "tools/bake/map/MapModel.h"

#include <fmt/format.h>

#include "tools/bake/map/LightBaker.h"

namespace qv::bake {
namespace {

/// The navigation area reaches this far, in metres, below and above the map's.
constexpr float kNavigationMargin = 1;

std::string listOf(Vec3 vector) {
    return fmt::format("[{}, {}, {}]", vector.x, vector.y, vector.z);
}

void addNode(ModelFile& model, const std::string& name, const std::string& description, Mesh mesh = {}) {
    mesh.weld();
    model.nodes.push_back({.name = name, .mesh = std::move(mesh), .object = Data::parse(description, name)});
}

void addSurfaces(ModelFile& model, const MapGeometry& map, const std::string& name) {
    const Data lightMap = Data::map({{"_LightMap", Data::scalar(name + "/Light")}});
    std::map<std::string, Mesh> layers;
    for (const Patch& patch : map.patches) {
        // A material that only unseen patches use is left out of the model as well.
        if (!patch.isSeen) continue;
        const MapMaterial& material = *patch.material;
        // The first seen patch with a material's name settles the parameters. Only lit materials
        // are given the light map's path.
        if (!model.materials.contains(material.name)) {
            model.materials[material.name] =
                material.isLit() ? material.parameters.merged(lightMap) : material.parameters;
        }
        Primitive& primitive = layers[patch.layer].primitiveOf(material.name);
        for (const Triangle& triangle : patch.triangles) primitive.add(triangle);
    }
    for (auto& [layer, mesh] : layers) addNode(model, layer, fmt::format("{{layer: {}}}", layer), std::move(mesh));
}

void addColliders(ModelFile& model, const MapGeometry& map) {
    for (const auto& [kind, mesh] : map.colliders) {
        addNode(model, kind.layer + kind.surface + "Collider",
                fmt::format("{{layer: {}, components: [MeshRenderer: {{enabled: false}},"
                            " MeshCollider: {{static: true, surface: {}}}]}}",
                            kind.layer, kind.surface),
                mesh);
    }
}

void addSun(ModelFile& model, const MapGeometry& map, const Data& sun) {
    addNode(model, "Directional light",
            fmt::format("{{components: [Light: {{type: Directional, color: '{}', intensity: {}}}]}}",
                        sun.at("color").text(), sun.at("intensity").text()));
    // addNode has just appended the sun, so back() is its node; another node added in between
    // would be turned instead. The light looks away from the sun, hence the minus.
    model.nodes.back().frame.rotation = lookRotation(-map.lighting.toSun);
}

}  // namespace

ModelFile mapModel(const MapGeometry& map, const Data& source, const std::string& name) {
    ModelFile model;
    addSurfaces(model, map, name);
    addSun(model, map, source.at("sun"));

    // Added by hand to the probes' origin and the navigation centre; the meshes stay in the map's
    // own coordinates.
    const Vec3 origin = source["origin"].valueOr(kZero);
    const ProbeLattice probes = ProbeLattice::filling(map.area);
    addNode(
        model, "Air",
        fmt::format(
            "{{components: [Atmosphere: {}, ProbeGrid: {{image: {}/Probes, origin: {}, spacing: {}, counts: {}}}]}}",
            source.at("sky").toJson(), name, listOf(origin + probes.origin), listOf(probes.spacing),
            listOf(probes.counts)));
    // Maps count as walkable unless the source says otherwise.
    if (!source["walkable"].valueOr(true)) return model;

    addColliders(model, map);
    // The centre stays and the height grows by twice the margin: 10 metres become 12, one more at
    // either end.
    addNode(model, "Navigation",
            fmt::format("{{components: [NavArea: {{center: {}, size: {}}}]}}", listOf(origin + map.area.center()),
                        listOf(map.area.size() + kUp * 2.f * kNavigationMargin)));
    return model;
}

}  // namespace qv::bake
