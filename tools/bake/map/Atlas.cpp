/*
 * Decides which patches deserve room in the light map and lays them out there. findUnseen() comes
 * first, because packLightMap() passes over the patches it marked. Both sample more coarsely with
 * distance from the area; packing then turns each patch's size into texels, places the rectangles
 * and writes the vertices' coordinates.
 */
#include "tools/bake/map/Atlas.h"

#include <stb/stb_rect_pack.h>

#include <stdexcept>

#include "tools/bake/Parallel.h"

namespace qv::bake {
namespace {

/// The largest texture that every phone can hold.
constexpr int kAtlasSide = 2048;
/// Each so many metres from the area add one more spacing between texels.
constexpr float kFalloffDistance = 5;
// Metres between the points tested for burial, before coarsening.
constexpr float kBurialSpacing = 0.35f;
/// Cameras may stand this far outside the area.
constexpr float kViewMargin = 2;

float coarsening(const Patch& patch, const Bounds& area) {
    const Bounds own = patch.bounds();
    // The gap between the two boxes, 0 on each axis where they overlap. A patch 10 m away with
    // detail 2 gets (1 + 10 / 5) / 2 = 1.5 times the spacing.
    const float distance = glm::length(glm::max(glm::max(own.min - area.max, area.min - own.max), 0.f));
    return (1 + distance / kFalloffDistance) / patch.detail;
}

/// Tops always count: the minimap looks from above.
bool facesArea(const Triangle& triangle, const Bounds& area) {
    const Vec3 front = glm::normalize(areaVectorOf(triangle));
    // The corner of the widened area that lies farthest the way the triangle faces. When even this
    // is behind the triangle's plane, the whole area is.
    const Vec3 farthest = area.center() + glm::sign(front) * (area.size() / 2.f + flattened(Vec3(kViewMargin)));
    return front.y > 0.3f || glm::dot(farthest - triangle[0].position, front) > 0;
}

bool isSeen(const Patch& patch, const Tracer& tracer, const Bounds& area) {
    if (patch.material->isTwoSided || !patch.material->isLit()) return true;
    if (std::ranges::none_of(patch.triangles, [&](const Triangle& t) { return facesArea(t, area); })) return false;
    const std::vector<Patch::Point> points = patch.grid(patch.gridCounts(kBurialSpacing * coarsening(patch, area)));
    return !std::ranges::all_of(points, [&](const Patch::Point& point) { return tracer.isBuried(point); });
}

/// Returns the size of the picture that holds them all.
glm::ivec2 arrange(const std::vector<Patch*>& patches) {
    std::vector<stbrp_rect> rects;
    for (const Patch* patch : patches) rects.push_back({0, patch->texels.x, patch->texels.y, 0, 0, 0});
    // With as many nodes as the target is wide, the packer need not round widths up.
    std::vector<stbrp_node> nodes(kAtlasSide);
    stbrp_context packer;
    stbrp_init_target(&packer, kAtlasSide, kAtlasSide, nodes.data(), kAtlasSide);
    if (!stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size()))) {
        throw std::runtime_error("the light map is full: lower the \"detail\" of large surfaces");
    }
    // Starts at 1 so that a map without lit patches still has a valid size.
    glm::ivec2 size(1);
    for (size_t i = 0; i < patches.size(); ++i) {
        patches[i]->firstTexel = {rects[i].x, rects[i].y};
        size = glm::max(size, patches[i]->firstTexel + patches[i]->texels);
    }
    return size;
}

}  // namespace

void findUnseen(std::vector<Patch>& patches, const Tracer& tracer, const Bounds& area) {
    parallelFor(patches.size(), [&](size_t index) { patches[index].isSeen = isSeen(patches[index], tracer, area); });
}

glm::ivec2 packLightMap(std::vector<Patch>& patches, const Bounds& area, float spacing) {
    std::vector<Patch*> lit;
    for (Patch& patch : patches) {
        if (!patch.isSeen || !patch.material->isLit()) continue;
        patch.texels = patch.gridCounts(spacing * coarsening(patch, area));
        lit.push_back(&patch);
    }
    const glm::ivec2 size = arrange(lit);
    for (Patch* patch : lit) {
        for (Triangle& triangle : patch->triangles) {
            for (Vertex& vertex : triangle) {
                // A vertex halfway across a patch 5 texels wide falls on texel 2; with first texel
                // 10 in a map 100 wide that becomes 12.5 / 100 = 0.125.
                const Vec2 texel = patch->flatten(vertex.position) / patch->size * Vec2(patch->texels - 1);
                vertex.lightMapUv = (Vec2(patch->firstTexel) + texel + 0.5f) / Vec2(size);
            }
        }
    }
    return size;
}

}  // namespace qv::bake
