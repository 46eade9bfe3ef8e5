/*
 * Keeps the display state in one shared record and passes changes to the current window if there
 * is one. The window has the last word on its size: code here that resizes it or switches full
 * screen calls refresh() afterwards, which reads back what the window really got. Orientation
 * requests pass through applyOrientations(), which tells the window what is allowed and then, on a
 * phone-like window, swaps the sides if the shape fits none of it.
 */
#include "engine/device/Screen.h"

#include <algorithm>
#include <optional>

#include "engine/device/Window.h"

namespace qv {
namespace {

struct {
    PixelSize size{1280, 720};
    // Empty while the 3D picture follows the window's size.
    std::optional<PixelSize> renderSize;
    bool fullScreen = false;
    bool verticalSync = false;
    int targetFrameRate = 0;
    // The side last asked for, which need not be how the device is held now.
    Orientation orientation = Orientation::LandscapeLeft;
    // Never empty: setOrientation() stores one entry and allowOrientations() turns an empty list
    // away.
    std::vector<Orientation> allowed{Orientation::LandscapeLeft, Orientation::LandscapeRight, Orientation::Portrait,
                                     Orientation::PortraitUpsideDown};
} screen;

bool isLandscape(Orientation orientation) {
    return orientation == Orientation::LandscapeLeft || orientation == Orientation::LandscapeRight;
}

/// The orientation that a picture of this shape is in, keeping the side that was last asked for where it can.
Orientation orientationOfShape(PixelSize size) {
    // A square counts as landscape. For 720 x 1280, with LandscapeLeft last asked for and all four
    // allowed, the shapes disagree and the search returns Portrait, the first upright one in the
    // list.
    const bool landscape = size.width >= size.height;
    if (landscape == isLandscape(screen.orientation)) return screen.orientation;
    const auto fits = std::ranges::find_if(screen.allowed, [&](Orientation o) { return isLandscape(o) == landscape; });
    if (fits != screen.allowed.end()) return *fits;
    return landscape ? Orientation::LandscapeLeft : Orientation::Portrait;
}

/// A phone's screen of the wrong shape for every allowed orientation is turned on its side.
void fitShapeToOrientations() {
    Window* window = Window::current();
    if (!window || !window->phoneScreen()) return;
    const PixelSize size = Screen::size();
    const bool landscape = size.width >= size.height;
    // With only Portrait allowed, 1280 x 720 fits nothing and becomes 720 x 1280; with any
    // landscape side allowed as well it is left alone.
    if (std::ranges::any_of(screen.allowed, [&](Orientation o) { return isLandscape(o) == landscape; })) return;
    window->resize({size.height, size.width});
    Screen::refresh();
}

void applyOrientations() {
    if (Window* window = Window::current()) window->setOrientations(screen.allowed);
    fitShapeToOrientations();
}

}  // namespace

PixelSize Screen::size() {
    return screen.size;
}

float Screen::dpi() {
    return Window::current() ? Window::current()->dpi() : 0;
}

PixelSize Screen::renderSize() {
    return screen.renderSize.value_or(screen.size);
}

void Screen::setRenderSize(PixelSize size) {
    if (size.width < 1 || size.height < 1) return;
    // A size equal to the window's is stored as none, so the picture goes on following the window
    // when that changes.
    screen.renderSize = size == screen.size ? std::nullopt : std::optional(size);
}

void Screen::setResolution(PixelSize size, bool fullScreen) {
    if (size.width < 1 || size.height < 1) return;
    // The mode changes first, because its refresh() may rescale the old render size, which is
    // dropped right after.
    setFullScreen(fullScreen);
    screen.renderSize.reset();
    if (fullScreen) {
        screen.renderSize = size;
    } else if (Window* window = Window::current()) {
        window->resize(size);
        // The window may not take the size as asked, so the record is filled from the window and
        // not from the argument.
        refresh();
    } else {
        screen.size = size;
    }
}

bool Screen::fullScreen() {
    return screen.fullScreen;
}

void Screen::setFullScreen(bool fullScreen) {
    if (fullScreen == screen.fullScreen) return;
    screen.fullScreen = fullScreen;
    // The new mode is recorded even without a window; with one, the switch can change its size,
    // hence the refresh.
    if (Window* window = Window::current()) window->setFullScreen(fullScreen);
    refresh();
}

bool Screen::verticalSync() {
    return screen.verticalSync;
}

void Screen::setVerticalSync(bool on) {
    screen.verticalSync = on;
    if (Window* window = Window::current()) window->setVerticalSync(on);
}

int Screen::targetFrameRate() {
    return screen.targetFrameRate;
}

void Screen::setTargetFrameRate(int framesPerSecond) {
    // Negative rates become 0, which means no limit.
    screen.targetFrameRate = std::max(framesPerSecond, 0);
}

void Screen::setKeepAwake(bool awake) {
    // Not recorded: without a window the request has no effect.
    if (Window* window = Window::current()) window->setKeepAwake(awake);
}

void Screen::setOrientation(Orientation orientation) {
    screen.orientation = orientation;
    screen.allowed = {orientation};
    applyOrientations();
}

void Screen::allowOrientations(const std::vector<Orientation>& allowed) {
    if (allowed.empty()) return;
    screen.allowed = allowed;
    // The side last asked for is kept if it is still allowed; otherwise the first of the new list
    // takes its place.
    if (std::ranges::find(allowed, screen.orientation) == allowed.end()) screen.orientation = allowed.front();
    applyOrientations();
}

Orientation Screen::orientation() {
    if (Window* window = Window::current()) {
        // A window that reports no orientation leaves it to be worked out from the shape.
        if (const std::optional<Orientation> reported = window->orientation()) return *reported;
    }
    return orientationOfShape(size());
}

void Screen::refresh() {
    if (!Window::current()) return;
    const PixelSize size = Window::current()->size();
    // A window without area, as when minimised, keeps the last usable size; this also keeps
    // aspect() from dividing by zero.
    if (size == screen.size || size.width < 1 || size.height < 1) return;
    screen.size = size;
    if (screen.renderSize) {
        // A render size of 1280 x 720 in a window that becomes 1000 x 1000 turns into 720 x 720.
        // The lower bound keeps a very narrow window from giving a width of 0.
        screen.renderSize->width =
            std::max(1, static_cast<int>(std::lround(screen.renderSize->height * size.aspect())));
    }
}

}  // namespace qv
