#pragma once

#include "engine/assets/Bitmap.h"

namespace qv {

class Camera;

/// Draws frames into the window. Settings may be changed at any time; the rest needs a `Window`.
class Graphics {
public:
    static constexpr int kQualityLevels = 5;
    /// The draws that a frame keeps within where it can, a target of the game's on phones, whose drivers spend time
    /// of their own on each draw whatever it draws. Surfaces are then drawn in two parts for their point lights, to
    /// spare the lights' work where they do not reach, only as far as the frame's draws allow.
    static constexpr int kMostDraws = 200;

    struct Drawn {
        int triangles = 0;
        int drawCalls = 0;
    };

    /// 0 to 4; docs/rendering.md says what each level draws.
    static void setQualityLevel(int level);
    /// Samples a pixel: 0, 2, 4 or 8. The device's own limit holds over it.
    static int multisampling();
    static void setMultisampling(int samples);

    /// Draws every running camera. Until `endFrame`, the `Painter` draws over their picture.
    static void beginFrame();
    /// Shows the frame or, offscreen, waits until it is complete.
    static void endFrame();

    /// Over all passes of the last frame.
    static Drawn drawn();
    static Bitmap lastFrame();
    /// What one camera sees now, with nothing over it.
    static Bitmap photograph(Camera& camera, PixelSize size);
    /// Starts reading the pictures of the scene's surfaces on worker threads, for its first frame to send.
    static void readScenePicturesAhead();
};

}  // namespace qv
