#include "game/battle/ShadowProjector.h"

#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "kit/events/qx_Layer.h"

namespace qv {
namespace {

using namespace qx_Layer;

/// Bots, monsters and other players keep only their colliders on their own layers: the figures that show them, as
/// the bodies of the fallen, are drawn on the default one.
constexpr LayerMask kCasters = LayerMask::of(Default, CPU, Monster, RemotePlayer, Pickup, MovableObject);
constexpr LayerMask kUnshaded = kCasters | LayerMask::of(Default, Water, Building, Effect, Weapon, Debris);
constexpr PixelSize kShadowSize{1024, 1024};
constexpr int kShadowSamples = 2;
/// Both the depth and the half height of what the light camera sees.
constexpr float kReach = 10;
constexpr float kAheadOfTarget = 4;
constexpr float kAboveTarget = 4;

}  // namespace

QV_COMPONENT(ShadowProjector, Component) {
    fields.add("lightCamera", &ShadowProjector::lightCamera)
        .add("shadowReplaceShader", &ShadowProjector::shadowReplaceShader)
        .add("shadowfactor", &ShadowProjector::shadowfactor);
}

Vec3 ShadowProjector::getTargetVectorByAngle(Vec3 from, float angle, float range) {
    return from + aroundAxis(kUp, angle) * kForward * range;
}

void ShadowProjector::onStart() {
    projector_ = object().require<Projector>();
    if (lightCamera) return;
    addLightCamera();
    projector_->material->set("_ShadowTex", lightCamera->target);
    projector_->material->set("_shadowfactor", shadowfactor);
    projector_->ignoredLayers = kUnshaded;
}

void ShadowProjector::addLightCamera() {
    lightCamera = object().add<Camera>([this](Camera& camera) {
        camera.orthographic = true;
        camera.orthographicSize = kReach;
        camera.farClip = kReach;
        camera.cullingMask = kCasters;
        camera.clear = Camera::Clear::Color;
        camera.background = kClear;
        camera.target = Texture::target(kShadowSize, kShadowSamples);
        camera.replacementShader = shadowReplaceShader;
    });
}

void ShadowProjector::onLateUpdate() {
    if (!target_) return;
    const Vec3 targetPos = getTargetVectorByAngle(target_->position(), target_->eulerAngles().y, kAheadOfTarget);
    object().setPosition(targetPos + kUp * kAboveTarget);
    projector_->aspect = lightCamera->aspect();
    projector_->orthographicSize = lightCamera->orthographicSize;
    projector_->nearClip = lightCamera->nearClip;
    projector_->farClip = lightCamera->farClip;
}

}  // namespace qv
