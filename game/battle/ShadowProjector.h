#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Component.h"

namespace qv {

class Camera;
class Projector;

/// Draws the figures ahead of a target from above, and projects their outlines onto the ground as shadows.
class ShadowProjector : public Component {
public:
    void setTarget(SceneObject* target) { target_ = target; }

    static Vec3 getTargetVectorByAngle(Vec3 from, float angle, float range);

    void onStart() override;
    void onLateUpdate() override;

    /// Draws the casters; one is made when none is given.
    Handle<Camera> lightCamera;
    Shader shadowReplaceShader = Shader::Silhouette;
    float shadowfactor = 0.5f;

private:
    void addLightCamera();

    Handle<Projector> projector_;
    Handle<SceneObject> target_;
};

}  // namespace qv
