/*
 * Renders a small scene and reads colours back at points given in world space. shoot() must come
 * before any colour is asked for, since lookups use the frame it kept, together with the camera as
 * it stands at the time.
 */
#include "tests/support/PictureTest.h"

namespace qv {

PictureTest::PictureTest()
    : EngineTest({.window = {"Test", {320, 180}, true}}),
      camera(build("{tag: MainCamera, position: [0, 0, -5], components: [Camera: {clear: Color}]}").require<Camera>()) {
}

void PictureTest::shoot() {
    step();
    engine.draw();
    picture = Graphics::lastFrame();
}

Rgba PictureTest::colorAt(Vec3 point) const {
    const glm::ivec2 pixel(camera.worldToScreen(point));
    // Pixels lie row by row: in a picture 320 wide, pixel (10, 2) is number 2 * 320 + 10 = 650.
    return picture.pixels.at(pixel.y * picture.size.width + pixel.x);
}

int PictureTest::brightnessAt(Vec3 point) const {
    const Rgba color = colorAt(point);
    return (color.r + color.g + color.b) / 3;
}

SceneObject& PictureTest::addShape(std::string_view shape, std::string_view material, std::string_view more) {
    return build(fmt::format("{{components: [MeshRenderer: {{mesh: {}, materials: [{}], castShadows: {}}}], {}}}",
                             shape, material, shape == "Cube", more));
}

SceneObject& PictureTest::addSunlitFloor(std::string_view material) {
    camera.object().setPosition({0, 6, -6});
    camera.object().lookAt(kZero);
    build("{name: Sun, rotation: [45, 90, 0], components: [Light: {type: Directional, intensity: 2}]}");
    return addShape("Plane", material, "scale: 12, layer: Ground");
}

}  // namespace qv
