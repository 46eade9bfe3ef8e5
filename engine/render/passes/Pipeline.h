#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/render/passes/FinishPass.h"
#include "engine/render/passes/PaintPass.h"
#include "engine/render/passes/ScenePass.h"

namespace qv {

/// The passes of a frame in their order, and the targets between them. It belongs to one graphics context.
class Pipeline {
public:
    void beginFrame(const Quality& quality, int samples);
    void endFrame(Window& window);

    Graphics::Drawn drawn() const { return drawn_; }
    Bitmap lastFrame();
    Bitmap photograph(const Camera& camera, PixelSize size, const Quality& quality);
    /// Has the pictures read on worker threads, so that the frame that sends them finds them ready.
    static void readAhead(const std::vector<ScenePass::Picture>& pictures);

private:
    void drawScreen(const Lighting& lighting, const Quality& quality, int samples);
    /// `budgeted` for the view of the world that keeps the frame within `Graphics::kMostDraws`.
    void drawCamera(const View& view, const TexturePtr& target, const Lighting& lighting, const Quality& quality,
                    bool budgeted = false);
    /// The world's view with one laid over it, such as the held weapon's, in one depth buffer.
    void drawOverlaid(const View& world, const View& over, const Lighting& lighting, const Quality& quality);
    void warmUp();
    /// The count of draws that the budgeted view may reach, when `over` is still to be drawn after it too.
    int mostDrawnBy(const ScenePass* over = nullptr) const;
    ScenePass::Setting settingOf(const View& view, PixelSize size, const Lighting& lighting, const Quality& quality);
    /// Before `view` is drawn with `setting` by the scene pass, and before its target is bound; `screen` for the
    /// screen's own view, which shows the last frame there.
    void awaitShadows(const View& view, ScenePass::Setting& setting, bool screen);
    /// Puts the frame handed over last on the window, once.
    void showLastFrame();
    void drawPicture(const Camera& camera, const TexturePtr& picture, const Lighting& lighting, const Quality& quality);
    TexturePtr drawReflection(const View& view, PixelSize size, const Lighting& lighting, const Quality& quality);

    gl::Device device_;
    ShadowPass shadowPass_{device_};
    ScenePass scenePass_{device_};
    ScenePass overPass_{device_};
    FinishPass finishPass_{device_};
    PaintPass paintPass_{device_};

    /// The 3D picture at the render size, and the finished frame at the window's.
    TexturePtr picture_;
    TexturePtr frame_;
    TexturePtr reflection_;
    std::string sceneName_;
    bool warm_ = false;
    Graphics::Drawn drawn_;
    /// The draws that the scene's frames before made after their budgeted view, which bound those of the present
    /// frame: the interface and the finishing pass are drawn after the world, and change little from one second to
    /// the next.
    static constexpr std::size_t kFramesRemembered = 120;
    std::array<int, kFramesRemembered> drawnAfterWorld_{};
    std::size_t framesCounted_ = 0;
    /// Where the device's count stood after the budgeted view of this frame, if one was drawn.
    std::optional<int> worldDrawn_;
    /// Whether the frame handed over last is still to be shown.
    bool showing_ = false;
};

}  // namespace qv
