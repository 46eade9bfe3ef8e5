/*
 * Works out what a view draws and in what order. `gather` refills the solid and blended lists from
 * the running renderers and sorts them, with `addSurface` making up to one item for each section
 * of a mesh. Rigid sections pass through `cullClusters`, which appends the indices that are left
 * to one array shared by the whole list. Items and groups hold offsets into that array, not
 * pointers, so it may grow while they are made. Skinned sections keep their range in the mesh
 * itself.
 */
#include "engine/render/passes/DrawList.h"

#include "engine/core/SceneObject.h"
#include "engine/render/gl/DeviceMesh.h"
#include "engine/render/passes/Shapes.h"

namespace qv {
namespace {

// Measured to the nearest point of the box, so it is 0 inside: from x = 5 to a box that ends at x
// = 2 it is 3.
float distanceTo(const Bounds& bounds, Vec3 point) {
    return glm::distance(glm::clamp(point, bounds.min, bounds.max), point);
}

float reachOf(const View& view, const Renderer& renderer) {
    const float distance = view.camera->layerDistances[renderer.object().layer()];
    // A layer distance of 0 or less means no limit.
    return distance > 0 ? distance : kInfinity;
}

/// Each band of distance is half as deep again as the one before it.
auto blendingOrder(const DrawList::Item& item) {
    const Shader shader = item.material->shader();
    const int stage = shader == Shader::Decal ? 0 : shader == Shader::Water ? 1 : 2;
    // Decals and water skip the bands, so each of them is grouped by texture over its whole depth.
    // The added 2 keeps the logarithm positive even at the eye: distance 10 gives 6.1 and so band
    // 6, distance 20 gives 7.6 and so band 7.
    const int band = stage < 2 ? 0 : static_cast<int>(std::log(item.distance + 2) / std::log(1.5f));
    // Compared from left to right: the minus sign puts far bands first, additive materials come
    // last in their band, and the exact distance decides only among items of one texture.
    return std::tuple(stage, -band, shader == Shader::Additive, item.material->values.mainTexture.get(),
                      -item.distance);
}

}  // namespace

void DrawList::gather(const View& view) {
    solid_.clear();
    blended_.clear();
    indices_.clear();
    groups_.clear();
    for (const SurfaceRenderer* renderer : Running<SurfaceRenderer>::all()) {
        if (view.shows(*renderer)) addSurface(view, *renderer);
    }
    for (const QuadRenderer* renderer : Running<QuadRenderer>::all()) {
        if (view.mirrored || renderer->sharedMaterials().empty() || !view.layers.has(renderer->object().layer()))
            continue;
        const Bounds bounds = renderer->bounds();
        if (!view.frustum.touches(bounds)) continue;
        blended_.push_back({.renderer = renderer,
                            .material = renderer->sharedMaterials().front().get(),
                            .bounds = bounds,
                            .distance = glm::distance(bounds.center(), view.viewpoint.position)});
    }
    std::ranges::stable_sort(solid_, {}, &Item::distance);
    std::ranges::stable_sort(blended_, {}, blendingOrder);
}

// Only for rigid items: the range of a skinned one counts in its mesh's indices, not in these. The
// span holds until the next `gather`.
std::span<const std::uint32_t> DrawList::indicesOf(const Item& item) const {
    return std::span(indices_).subspan(item.triangles.firstIndex, item.triangles.indexCount);
}

void DrawList::addSurface(const View& view, const SurfaceRenderer& renderer) {
    const Bounds bounds = renderer.bounds();
    if (!view.frustum.touches(bounds) || distanceTo(bounds, view.viewpoint.position) > reachOf(view, renderer)) return;
    const Mesh& mesh = *renderer.mesh;
    const auto* skinned = mesh.influences.empty() ? nullptr : dynamic_cast<const SkinnedMeshRenderer*>(&renderer);
    for (std::size_t section = 0; section < mesh.sections.size(); ++section) {
        Item item{&renderer,
                  &materialOf(renderer, section),
                  &renderer,
                  skinned,
                  mesh.sections[section],
                  bounds,
                  glm::distance(bounds.center(), view.viewpoint.position)};
        if (!skinned) cullClusters(view, section, item);
        if (item.triangles.indexCount > 0) (isSolid(*item.material) ? solid_ : blended_).push_back(item);
    }
}

void DrawList::cullClusters(const View& view, std::size_t section, Item& item) {
    const Clusters& clusters = gl::DeviceMesh::of(*item.surface->mesh).clusters(section);
    const Mat4& toWorld = item.renderer->object().worldMatrix();
    const Mat4 toLocal = glm::inverse(toWorld);
    // The frustum and the eye are brought into the mesh's space, so that cluster bounds can be
    // tested as they are stored.
    const Frustum frustum(view.viewProjection * toWorld);
    const Vec3 eye = toLocal * Vec4(view.viewpoint.position, 1);
    // Turns distances in the mesh into world ones under a uniform scale: at scale 2, 3 units there
    // count as 6.
    const float scale = glm::length(toWorld[0]);
    const float reach = reachOf(view, *item.renderer);

    Bounds seen;
    seenClusters_.clear();
    for (const Clusters::Cluster& cluster : clusters.all()) {
        if (!frustum.touches(cluster.bounds)) continue;
        const float distance = distanceTo(cluster.bounds, eye) * scale;
        if (distance > reach) continue;
        seenClusters_.emplace_back(distance, &cluster);
        seen.include(cluster.bounds);
    }
    // Nearest first, which both the near count and the item's distance below rely on.
    std::ranges::sort(seenClusters_);

    const Shader shader = item.material->shader();
    const bool twoSided = item.material->values.twoSided > 0 || shader == Shader::Additive || shader == Shader::Blended;
    const Vec4 facing = twoSided ? Vec4(0) : toLocal * view.eye();
    item.triangles.firstIndex = static_cast<std::uint32_t>(indices_.size());
    item.firstGroup = static_cast<std::uint32_t>(groups_.size());
    for (const auto& [distance, cluster] : seenClusters_) {
        const auto first = static_cast<std::uint32_t>(indices_.size());
        clusters.appendFacing(*cluster, facing, indices_);
        const auto count = static_cast<std::uint32_t>(indices_.size()) - first;
        if (count > 0) groups_.push_back({cluster, first, count});
        // Overwritten by each near cluster in turn, so it ends as the length of a prefix. Clusters
        // at 4, 9 and 15 with 30, 60 and 90 indices set it to 30, then 90, and the third leaves it
        // there.
        if (distance < kNearReach) {
            item.nearIndexCount = static_cast<std::uint32_t>(indices_.size()) - item.triangles.firstIndex;
        }
    }
    item.triangles.indexCount = static_cast<std::uint32_t>(indices_.size()) - item.triangles.firstIndex;
    item.groupCount = static_cast<std::uint32_t>(groups_.size()) - item.firstGroup;
    // With nothing seen there are no bounds to take and no front to read; the index count of 0
    // makes `addSurface` drop the item.
    if (seenClusters_.empty()) return;
    item.bounds = seen.transformed(toWorld);
    // A blended item keeps the distance to its centre, which `blendingOrder` sorts by.
    if (isSolid(*item.material)) item.distance = seenClusters_.front().first;
}

}  // namespace qv
