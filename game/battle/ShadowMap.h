#pragma once

#include "engine/core/Component.h"

namespace qv {

class Camera;
class MeshRenderer;

/// Hands the depth map of the camera tagged "LightCamera" to its mesh's material, whose shader is "DepthShadowed".
class ShadowMap : public Component {
public:
    void onStart() override;
    void onLateUpdate() override;
    /// After the light camera has been fitted.
    int stepOrder() const override { return 1; }

private:
    Handle<MeshRenderer> renderer_;
    Handle<Camera> lightCamera_;
};

}  // namespace qv
