/*
 * Fits an orthographic light camera around the main camera's view: it places the light at the
 * middle of the view, measures the eight corners in the light's own space, then backs off and
 * sizes the box to match.
 */
#include "game/battle/ShadowUtils.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace qv {

void ShadowUtils::SetLightCamera(const Camera& mainCamera, Camera& lightCamera) {
    const SceneObject& viewer = mainCamera.object();
    SceneObject& light = lightCamera.object();
    light.setPosition(viewer.toWorldPoint(kForward * (mainCamera.nearClip + mainCamera.farClip) / 2.f));

    // Half the width and height seen at depth 1: a field of view of 90 degrees with aspect 2 gives
    // (2, 1). Multiplying by a depth gives the corner there.
    const Vec2 slope = Vec2(mainCamera.aspect(), 1) * std::tan(glm::radians(mainCamera.fieldOfView) / 2);
    Bounds seen;
    for (float depth : {mainCamera.nearClip, mainCamera.farClip}) {
        for (Vec2 side : {Vec2(-1, 1), Vec2(1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
            seen.include(light.toLocalPoint(viewer.toWorldPoint(Vec3(side * slope, 1) * depth)));
        }
    }
    // Corners behind the light have negative z. With z from -5 to 7 the light backs off by 5, and
    // the far clip becomes 12.
    const float behind = std::max(-seen.min.z, 0.f);
    light.setPosition(light.position() - light.forward() * behind);

    // The box is symmetric about the light's axis, so the farther side decides: x from -3 to 2
    // needs a reach of 3.
    const Vec2 reach = glm::max(-seen.min, seen.max);
    lightCamera.orthographic = true;
    lightCamera.fixedAspect = reach.x / reach.y;
    lightCamera.orthographicSize = reach.y;
    lightCamera.nearClip = 0;
    lightCamera.farClip = std::abs(seen.max.z + behind);
}

}  // namespace qv
