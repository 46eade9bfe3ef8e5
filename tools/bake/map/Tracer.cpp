/*
 * Puts the chosen patches' triangles into one mesh and follows rays through it. A ray that meets a
 * texel below its material's cutoff goes on behind it, until it hits something opaque enough or
 * its reach is spent. The other queries are built on that walk.
 */
#include "tools/bake/map/Tracer.h"

namespace qv::bake {
namespace {

/// A ray goes on this far, in metres, behind a hole.
constexpr float kStepThrough = 0.002f;
constexpr int kBurialRays = 3;

}  // namespace

Tracer::Tracer(const std::vector<Patch>& patches, const std::function<bool(const Patch&)>& isIncluded) {
    Primitive& all = mesh_.primitiveOf({});
    for (const Patch& patch : patches) {
        if (!isIncluded(patch)) continue;
        for (const Triangle& triangle : patch.triangles) all.add(triangle);
        // Grows in step with the mesh's triangles, since a hit's triangle number is the index into
        // this list.
        owners_.insert(owners_.end(), patch.triangles.size(), &patch);
    }
    scene_.emplace(mesh_);
}

std::optional<Tracer::Hit> Tracer::trace(const Ray& ray, float reach) const {
    for (float start = 0; start < reach;) {
        const std::optional<RayScene::Hit> hit = scene_->cast({ray.at(start), ray.direction}, reach - start);
        if (!hit) break;
        const Patch& patch = *owners_[hit->triangle];
        const MapMaterial& material = *patch.material;
        start += hit->distance;
        if (material.cutoff == 0 || material.texture.sample(hit->surface.uv).a >= material.cutoff) {
            return Hit{&patch, hit->surface, start, hit->isBackFace && patch.hasInside, hit->isBackFace};
        }
        // Without this step the next cast could meet the same surface again.
        start += kStepThrough;
    }
    return std::nullopt;
}

bool Tracer::isBlocked(const Ray& ray, float reach) const {
    return trace(ray, reach).has_value();
}

bool Tracer::isBuried(const Patch::Point& point) const {
    if (point.normal == kZero) return true;
    bool isInside = false;
    for (int i = 0; i < kBurialRays; ++i) {
        const std::optional<Hit> hit = trace({point.position, hemisphereDirection(point.normal, i, kBurialRays, 0.1f)});
        // A single ray that escapes shows the point to be open; otherwise one hit from within a
        // solid is enough.
        if (!hit) return false;
        isInside |= hit->isInside;
    }
    return isInside;
}

}  // namespace qv::bake
