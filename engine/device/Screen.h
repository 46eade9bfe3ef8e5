#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace qv {

/// How the device is held. The landscape ones are named for the side that its top is turned to.
enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct PixelSize {
    int width = 0;
    int height = 0;

    Vec2 vec() const { return {width, height}; }
    float aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
    bool operator==(const PixelSize&) const = default;
};

/// The surface that the game is shown on. The pointer, the UI and screen points all count the window's pixels from its
/// top left; only the 3D picture may be drawn at another size and stretched. Without a window it is 1280 x 720.
class Screen {
public:
    static PixelSize size();
    static int width() { return size().width; }
    static int height() { return size().height; }
    /// Its pixels to the inch; 0 when it will not tell.
    static float dpi();

    /// The size of the 3D picture: the window's until it is set. When the window changes shape it keeps its height.
    static PixelSize renderSize();
    static void setRenderSize(PixelSize size);

    /// Gives the window that size or, full screen, draws the 3D picture at it.
    static void setResolution(PixelSize size, bool fullScreen);
    static bool fullScreen();
    static void setFullScreen(bool fullScreen);

    static bool verticalSync();
    static void setVerticalSync(bool on);
    /// What the frame loop paces itself to; 0 for no limit.
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);
    static void setKeepAwake(bool awake);

    /// Turns the picture to `orientation` and holds it there. A phone turns its screen, and a window that stands for
    /// one swaps its width and height when its shape does not fit; a desktop window never changes.
    static void setOrientation(Orientation orientation);
    /// Lets the picture follow the device among these orientations, turning it now if it is in none of them.
    static void allowOrientations(const std::vector<Orientation>& allowed);
    static Orientation orientation();

    /// Takes up a change of the window's size; called once a frame, so that the size holds still within one.
    static void refresh();
};

}  // namespace qv
