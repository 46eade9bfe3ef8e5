#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/device/Screen.h"

struct SDL_Window;

namespace qv {

/// The one window of the process and its graphics context. An offscreen one needs no display, and costs nothing until
/// something is drawn.
class Window {
public:
    struct Options {
        std::string title;
        PixelSize size{1280, 720};
        bool offscreen = false;
        /// The window stands for a phone's whole screen, which is full already: asking for full screen leaves it as
        /// it is, and only the size of the 3D picture changes.
        bool phoneScreen = false;
    };

    /// An `Error` when a real window is asked for and there is no display.
    explicit Window(Options options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Null when there is none.
    static Window* current();
    /// Tells one graphics context from the next; 0 while there is none.
    static int contextId();

    bool offscreen() const { return options_.offscreen; }
    bool phoneScreen() const { return options_.phoneScreen; }
    PixelSize size() const;
    PixelSize displaySize() const;
    float dpi() const;
    void resize(PixelSize size);
    void setFullScreen(bool fullScreen);
    void setVerticalSync(bool on);
    void setKeepAwake(bool awake);
    /// Asks the system to keep the screen among these orientations; only a phone's system does.
    void setOrientations(const std::vector<Orientation>& allowed);
    /// What the display says it is held as, when the window fills it; nothing from a display that cannot be turned.
    std::optional<Orientation> orientation() const;

    /// Makes the OpenGL ES 3.0 context if there is none yet; an `Error` when the device has none to give.
    void requireContext();
    void present();

private:
    void open();
    void close();

    Options options_;
    PixelSize offscreenDisplay_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace qv
