#include "engine/render/passes/ShadowPass.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Projector.h"

namespace qv {
namespace {

/// The map stores heights from this far below the camera to as far above it; Surface.glsl holds the sum.
constexpr float kHeightBelowEye = 16;
constexpr float kDepthAlongSun = 100;
/// How far ahead of the camera the map's middle lies, as a share of its reach.
constexpr float kLead = 0.8f;
/// A shadow has faded out this far below its caster.
constexpr float kLongestDrop = 3;
constexpr float kSmallestCaster = 0.2f;
constexpr float kLargestCaster = 6;

/// It moves by whole texels, so that edges hold still.
Mat4 sunProjection(Vec3 centre, Vec3 toSun, const Quality& quality) {
    const Quat toSunSpace = glm::conjugate(lookRotation(-toSun, std::abs(toSun.y) > 0.99f ? kForward : kUp));
    const float reach = quality.shadowReach;
    const float texel = 2 * reach / static_cast<float>(quality.shadowPixels);
    const Vec3 middle = glm::round(toSunSpace * centre / texel) * texel;
    return glm::orthoLH_NO(middle.x - reach, middle.x + reach, middle.y - reach, middle.y + reach,
                           middle.z - kDepthAlongSun, middle.z + kDepthAlongSun) *
           glm::mat4_cast(toSunSpace);
}

Bounds withShadow(Bounds bounds, Vec3 toSun) {
    const Vec3 throwOf = -toSun * (kLongestDrop / std::max(toSun.y, 0.3f));
    bounds.include(Bounds{bounds.min + throwOf, bounds.max + throwOf});
    return bounds;
}

bool shadedByProjector(Vec3 point) {
    const Projector* projector = Running<Projector>::latest();
    return projector && Bounds{-kOne, kOne}.contains(projector->matrix() * Vec4(point, 1));
}

}  // namespace

bool castsFigureShadow(const SurfaceRenderer& renderer) {
    const float size = glm::length(renderer.mesh->bounds.size());
    return renderer.castShadows && !renderer.sharedMaterials().front()->values.lightMap && size > kSmallestCaster &&
           size < kLargestCaster;
}

FigureShadows ShadowPass::draw(const View& view, Vec3 toSun, const Quality& quality) {
    if (quality.shadowPixels == 0) return {};
    const int pixels = quality.shadowPixels;
    // Coverage and height are all that it holds.
    gl::sizedPairTarget(map_, {pixels, pixels}).drawInto(false);
    const Vec3 centre = view.viewpoint.position + flattened(view.viewpoint.forward) * (quality.shadowReach * kLead);
    FigureShadows shadows{map_, sunProjection(centre, toSun, quality), view.viewpoint.position.y - kHeightBelowEye};
    gatherCasters(view, shadows, toSun);

    device_.clearColor(kClear);
    device_.setView({.viewProjection = shadows.projection, .shadowFloor = shadows.floor});
    device_.setState(gl::Blend::Highest, gl::Depth::Off);
    device_.use(gl::Source::Caster, gl::kHeight).set(gl::Uniform::Model, Mat4(1));
    // The rim stays empty: it is what all the ground beyond the map reads.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, pixels - 2, pixels - 2);
    device_.draw(casters_.positions, casters_.indices);
    glDisable(GL_SCISSOR_TEST);
    return shadows;
}

void ShadowPass::gatherCasters(const View& view, const FigureShadows& shadows, Vec3 toSun) {
    const Frustum covered(shadows.projection);
    casters_.clear();
    for (const SurfaceRenderer* renderer : Running<SurfaceRenderer>::all()) {
        if (!renderer->mesh || renderer->sharedMaterials().empty() || !view.layers.has(renderer->object().layer()))
            continue;
        if (renderer->lodGroup && renderer->lodLevel != renderer->lodGroup->lastLevel()) continue;
        if (!castsFigureShadow(*renderer)) continue;
        const Bounds bounds = renderer->bounds();
        if (covered.touches(bounds) && view.frustum.touches(withShadow(bounds, toSun)) &&
            !shadedByProjector(bounds.center())) {
            casters_.add(*renderer, Vec4(toSun, 0));
        }
    }
}

}  // namespace qv
