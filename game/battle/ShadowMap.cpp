/*
 * Looks up the mesh and the light camera once at start, then copies the camera's matrices, target
 * and clip planes into the material on each late update, since the camera may have moved.
 */
#include "game/battle/ShadowMap.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace qv {

QV_COMPONENT(ShadowMap, Component) {}

void ShadowMap::onStart() {
    renderer_ = object().get<MeshRenderer>();
    const std::vector<SceneObject*> lights = World::findTagged("LightCamera");
    // The first tagged object wins; with none, the handle stays null and onLateUpdate does
    // nothing.
    if (!lights.empty()) lightCamera_ = lights.front()->get<Camera>();
}

void ShadowMap::onLateUpdate() {
    if (!renderer_ || !lightCamera_) return;
    Material& material = renderer_->material();
    material.set("_ViewProjectionMat", lightCamera_->deviceProjectionMatrix() * lightCamera_->viewMatrix());
    material.set("_DepthMap", lightCamera_->target);
    material.set("_NearClip", lightCamera_->nearClip);
    material.set("_FarClip", lightCamera_->farClip);
}

}  // namespace qv
