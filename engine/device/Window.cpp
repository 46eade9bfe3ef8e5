/*
 * Owns the SDL window, its OpenGL ES context and SDL's video subsystem, and answers for their
 * size, display and orientation. A real window is opened by the constructor; an offscreen one
 * keeps its sizes in plain fields and opens a small hidden window when `requireContext` is first
 * called. Until then `window_` and `context_` are null, so methods that would touch SDL mostly
 * branch on `offscreen` first. `present` needs a context made beforehand. A file-level pointer
 * names the current window, and a counter tells its contexts apart.
 */
#include "engine/device/Window.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace qv {
namespace {

constexpr PixelSize kSmallestWindow{320, 180};

Window* currentWindow = nullptr;
// Counts up and is not set back when a window closes, so a later context gets a different id and
// whoever cached resources under the old id can tell that they are gone.
int contextsMade = 0;

/// SDL falls back to these without a word when it finds no display.
bool showsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

}  // namespace

// The starting size is kept twice: `options_.size` follows `resize`, while `offscreenDisplay_`
// stays as it was and plays the part of the display.
Window::Window(Options options) : options_(std::move(options)), offscreenDisplay_(options_.size) {
    if (!options_.offscreen) requireContext();
    currentWindow = this;
    Screen::refresh();
}

// The pointer is cleared first, so `contextId` already says 0 while the context is being
// destroyed.
Window::~Window() {
    currentWindow = nullptr;
    close();
    Screen::forget();
}

Window* Window::current() {
    return currentWindow;
}

int Window::contextId() {
    return currentWindow && currentWindow->context_ ? contextsMade : 0;
}

PixelSize Window::size() const {
    // The hidden window is opened at the smallest size whatever was asked for, so SDL's answer
    // would be wrong here.
    if (options_.offscreen) return options_.size;
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

PixelSize Window::displaySize() const {
    SDL_DisplayMode mode;
    // The offscreen test comes first because `window_` may still be null. A real window whose
    // display mode cannot be read also gets the starting size.
    if (options_.offscreen || SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) != 0) {
        return offscreenDisplay_;
    }
    return {mode.w, mode.h};
}

float Window::dpi() const {
    // Stays 0 when SDL cannot tell.
    float dots = 0;
    SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dots, nullptr, nullptr);
    return dots;
}

void Window::resize(PixelSize size) {
    options_.size = size;
    if (options_.offscreen) return;
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Window::setFullScreen(bool fullScreen) {
    if (options_.phoneScreen) return;
    if (!options_.offscreen) {
        SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else if (fullScreen) {
        // Full screen offscreen means the size of the pretended display: a window started at
        // 1280x720 and resized to 800x600 goes back to 1280x720.
        options_.size = offscreenDisplay_;
    }
}

void Window::setVerticalSync(bool on) {
    if (!options_.offscreen) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::setKeepAwake(bool awake) {
    if (options_.offscreen) return;
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Window::setOrientations(const std::vector<Orientation>& allowed) {
    static constexpr std::pair<Orientation, const char*> kNames[] = {
        {Orientation::Portrait, "Portrait"},
        {Orientation::PortraitUpsideDown, "PortraitUpsideDown"},
        {Orientation::LandscapeLeft, "LandscapeLeft"},
        {Orientation::LandscapeRight, "LandscapeRight"},
    };
    std::string names;
    for (const auto& [orientation, name] : kNames) {
        if (std::ranges::find(allowed, orientation) != allowed.end())
            names.append(names.empty() ? "" : " ").append(name);
    }
    SDL_SetHint(SDL_HINT_ORIENTATIONS, names.c_str());
}

std::optional<Orientation> Window::orientation() const {
    // A window that does not fill its display turns with nothing.
    if (!window_ || size() != displaySize()) return std::nullopt;
    switch (SDL_GetDisplayOrientation(SDL_GetWindowDisplayIndex(window_))) {
        case SDL_ORIENTATION_PORTRAIT: return Orientation::Portrait;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return Orientation::PortraitUpsideDown;
        // The display's own right side is up: its top is turned to the left.
        case SDL_ORIENTATION_LANDSCAPE: return Orientation::LandscapeLeft;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return Orientation::LandscapeRight;
        default: return std::nullopt;
    }
}

// Callers may ask as often as they like. On failure the half-opened parts are closed before the
// error goes on, so a later call starts afresh. The counter moves after success, and the swap
// interval is set last because it belongs to the current context.
void Window::requireContext() {
    if (context_) return;
    try {
        open();
    } catch (const Error&) {
        close();
        throw;
    }
    ++contextsMade;
    setVerticalSync(Screen::verticalSync());
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

void Window::open() {
    // Must come before the video subsystem starts, which is when SDL picks its driver. The
    // override priority makes it win over the environment variable of the same purpose.
    if (options_.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Error("There is no display: {}", SDL_GetError());
    if (!options_.offscreen && showsNothing(SDL_GetCurrentVideoDriver())) {
        throw Error("There is no display to open a window on (is DISPLAY set?)");
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);

    // Frames are drawn into a framebuffer of their own, so an offscreen surface is never looked at.
    const PixelSize size = options_.offscreen ? kSmallestWindow : options_.size;
    const Uint32 flags = SDL_WINDOW_OPENGL | (options_.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags);
    if (!window_) throw Error("Cannot open a window: {}", SDL_GetError());
    SDL_SetWindowMinimumSize(window_, kSmallestWindow.width, kSmallestWindow.height);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) throw Error("This device offers no OpenGL ES 3.0: {}", SDL_GetError());
}

// Undoes `open` in reverse, from whatever point it reached: the context goes before its window,
// and the window before the subsystem. The pointers are nulled as they are handed over, so a
// second call does not free them again.
void Window::close() {
    if (context_) SDL_GL_DeleteContext(std::exchange(context_, nullptr));
    if (window_) SDL_DestroyWindow(std::exchange(window_, nullptr));
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace qv
