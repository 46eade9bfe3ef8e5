/*
 * Derives from a camera the matrices, frustum and detail scale that drawing needs, and from such a
 * view its mirror image. The image starts as a copy, and whatever depends on the reflection is
 * then worked out again.
 */
#include "engine/render/passes/View.h"

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/LodGroup.h"
#include "engine/render/SurfaceRenderer.h"

namespace qv {
namespace {

constexpr float kLodFieldOfView = 60;

Mat4 raysOf(const Mat4& projection, const Mat4& worldToView) {
    // Dropping the translation leaves directions that do not depend on where the eye is.
    return glm::inverse(projection * Mat4(glm::mat3(worldToView)));
}

/// The projection with its near plane tilted to lie in `plane`, which is in the view's space.
Mat4 clippedBy(const Mat4& projection, Vec4 plane) {
    const Mat4 inverse = glm::inverse(projection);
    const Vec4 farCorner = inverse * Vec4(glm::sign(Vec2(plane * inverse)), 1, 1);
    // On the plane the first term is zero, so z becomes -w, which is the near limit. At the far
    // corner, where w is 1, z becomes 2 - 1 = 1, the far limit.
    return glm::row(projection, 2, plane * (2 / glm::dot(plane, farCorner)) - glm::row(projection, 3));
}

}  // namespace

// Later members are built from earlier ones, so their order of declaration matters. A field of
// view of 30 with a detail of 1 gives a scale of 0.5: 40 away counts as 20.
View::View(const Camera& camera, float aspect, float detail)
    : camera(&camera),
      layers(camera.cullingMask),
      viewpoint{camera.object().position(), camera.object().right(), camera.object().up(), camera.object().forward()},
      worldToView(camera.viewMatrix()),
      projection(camera.deviceProjectionMatrix(aspect)),
      viewProjection(projection * worldToView),
      clipToRay(raysOf(projection, worldToView)),
      frustum(viewProjection),
      lodScale(camera.orthographic ? kInfinity : camera.fieldOfView / kLodFieldOfView / detail) {}

View View::mirroredAt(float height) const {
    const Mat4 mirror = composeMatrix({0, 2 * height, 0}, kNoRotation, {1, -1, 1});
    View image = *this;
    image.mirrored = true;
    image.viewpoint.position = mirror * Vec4(viewpoint.position, 1);
    image.worldToView = worldToView * mirror;
    image.clipToRay = raysOf(projection, image.worldToView);
    // The plane is positive above `height`, so that side is kept. The product and the frustum
    // below must follow this tilt.
    image.projection = clippedBy(projection, Vec4(kUp, -height) * glm::inverse(image.worldToView));
    image.viewProjection = image.projection * image.worldToView;
    image.frustum = Frustum(image.viewProjection);
    return image;
}

Vec4 View::eye() const {
    return camera->orthographic ? Vec4(-viewpoint.forward, 0) : Vec4(viewpoint.position, 1);
}

bool View::shows(const SurfaceRenderer& renderer) const {
    if (!renderer.mesh || renderer.sharedMaterials().empty() || !layers.has(renderer.object().layer())) return false;
    const LodGroup* group = renderer.lodGroup.get();
    if (!group) return true;
    // Distance is measured to the group's object, so all its levels are judged by the same number.
    return renderer.lodLevel ==
           group->levelAt(glm::distance(group->object().position(), viewpoint.position) * lodScale);
}

}  // namespace qv
