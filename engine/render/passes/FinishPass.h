#pragma once

#include <optional>
#include <set>

#include "engine/render/gl/Device.h"
#include "engine/render/passes/PaintPass.h"
#include "engine/render/passes/Shapes.h"
#include "engine/render/passes/View.h"

namespace qv {

class ScreenEffects;

/// Carries the 3D picture over to the frame, at the frame's size, with the screen effects and outlines that are on.
class FinishPass {
public:
    explicit FinishPass(gl::Device& device) : device_(device) {}

    /// `view` is that of the camera that drew the world. It leaves the frame as the target. Returns whether it laid
    /// `veil` on, which it does where nothing that it draws would lie over it.
    bool draw(const TexturePtr& picture, const TexturePtr& frame, const View& view, const ScreenEffects* effects,
              bool motionBlur, const PaintPass::Veil* veil);

private:
    void drawBloom(const TexturePtr& picture, float threshold);
    void filter(const gl::Program& program, const TexturePtr& source, Vec2 step);
    void drawOutlines(const TexturePtr& frame, const View& view);
    /// Has the renderer make a variant before a frame first needs it, such as the one with a veil, so that a first hit
    /// does not wait.
    void warmUp(unsigned options);

    gl::Device& device_;
    TexturePtr bloom_;
    TexturePtr halfBlurred_;
    TexturePtr silhouettes_;
    Shapes shapes_;
    std::optional<Mat4> lastRayToClip_;
    std::set<unsigned> variantsWarm_;
};

}  // namespace qv
