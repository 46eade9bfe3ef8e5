#pragma once

namespace qv {

class Camera;

class ShadowUtils {
public:
    /// Moves the light camera, without turning it, and makes it just hold all that the main camera sees.
    static void SetLightCamera(const Camera& mainCamera, Camera& lightCamera);
};

}  // namespace qv
