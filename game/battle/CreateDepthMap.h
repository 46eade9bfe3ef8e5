#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Component.h"

namespace qv {

class Camera;

/// Makes its object's camera draw the depths of all that the main camera sees, for `ShadowMap` to shade by.
class CreateDepthMap : public Component {
public:
    void onStart() override;
    void onLateUpdate() override;

    Shader depthMapShader = Shader::Depth;

private:
    Handle<Camera> mainCamera_;
    Handle<Camera> lightCamera_;
};

}  // namespace qv
