#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/render/Running.h"

namespace qv {

/// Draws the scene as its object sees it, every frame while it runs: into its target or, without one, onto the screen.
/// Its geometry needs no graphics device.
class Camera : public Listed<Camera, Component> {
public:
    /// What it draws first; `Depth` keeps the picture of the cameras before it.
    enum class Clear { Sky, Color, Depth };

    /// The first running camera tagged "MainCamera"; null when there is none.
    static Camera* main();

    /// Draws one picture into a target texture with the next drawn frame, even while the camera is disabled. Then
    /// `paintOver`, if given, draws over it with the `Painter`, in the picture's pixels.
    void drawOnceInto(TexturePtr picture, std::function<void()> paintOver = {});

    /// Width over height: `fixedAspect`, else that of the target or the screen.
    float aspect() const;
    /// From the world to the camera's space, in which it looks along +z. Scale is ignored.
    Mat4 viewMatrix() const;
    /// The projection as it is drawn: y runs down, so that clip space maps straight onto texture coordinates.
    Mat4 deviceProjectionMatrix() const { return deviceProjectionMatrix(aspect()); }
    Mat4 deviceProjectionMatrix(float aspect) const;

    /// x and y run from 0 to 1 from the top left; z is metres ahead of the camera, negative behind it.
    Vec3 worldToViewport(Vec3 point) const;
    /// The same with x and y in the screen's pixels.
    Vec3 worldToScreen(Vec3 point) const;

    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClip = 0.1f;
    float farClip = 1000;
    bool orthographic = false;
    /// Half the height of an orthographic view.
    float orthographicSize = 5;
    std::optional<float> fixedAspect;
    /// Lower orders draw first.
    int order = 0;
    Clear clear = Clear::Sky;
    Color background = kBlack;
    LayerMask cullingMask = kAllLayers;
    /// How far each layer is seen; 0 is as far as the far plane.
    std::array<float, kLayerCount> layerDistances{};
    /// Off for a map-like view, which haze would wash out.
    bool fog = true;
    TexturePtr target;
    /// Draws every solid surface with this shader instead of its own, and leaves out the blended ones.
    std::optional<Shader> replacementShader;

    /// The renderer's side.
    struct Request {
        Handle<Camera> camera;
        TexturePtr picture;
        std::function<void()> paintOver;
    };
    static std::vector<Request> takeRequests();
};

}  // namespace qv
