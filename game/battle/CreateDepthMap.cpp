/*
 * Sets up its own camera at start to render into a texture with the depth shader, then refits it
 * to the main camera in each late update.
 */
#include "game/battle/CreateDepthMap.h"

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "game/battle/ShadowUtils.h"

namespace qv {

QV_COMPONENT(CreateDepthMap, Component) {
    fields.add("depthMapShader", &CreateDepthMap::depthMapShader);
}

void CreateDepthMap::onStart() {
    lightCamera_ = object().require<Camera>();
    lightCamera_->clear = Camera::Clear::Color;
    lightCamera_->background = kWhite;
    lightCamera_->replacementShader = depthMapShader;
    lightCamera_->target = Texture::target(Screen::renderSize());
    mainCamera_ = Camera::main();
}

void CreateDepthMap::onLateUpdate() {
    // Either handle may be empty, and then the light camera stays as it was.
    if (mainCamera_ && lightCamera_) ShadowUtils::SetLightCamera(*mainCamera_, *lightCamera_);
}

}  // namespace qv
