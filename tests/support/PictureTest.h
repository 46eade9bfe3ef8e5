#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "tests/support/EngineTest.h"

namespace qv {

/// For tests of what is drawn: a small screen, and a main camera 5 m before the origin with black behind everything.
class PictureTest : public EngineTest {
protected:
    PictureTest();

    /// Runs and draws one frame.
    void shoot();
    /// Of the last picture, where a point of the world appears in it.
    Rgba colorAt(Vec3 point) const;
    int brightnessAt(Vec3 point) const;

    /// A built-in shape; `more` holds further keys of its object.
    SceneObject& addShape(std::string_view shape, std::string_view material, std::string_view more = "");
    /// A white floor at height 0 under a sun, with the camera looking down on it.
    SceneObject& addSunlitFloor(std::string_view material = "{}");

    Camera& camera;
    Bitmap picture;
};

}  // namespace qv
