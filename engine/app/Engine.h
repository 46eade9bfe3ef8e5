#pragma once

#include "engine/audio/Audio.h"
#include "engine/device/Window.h"

namespace qv {

/// Brings the engine up, runs its frames and takes it down. There is one at a time: the shipped game, the driver and
/// the tests differ only in who calls `frame` and how long they say that it took.
class Engine {
public:
    struct Options {
        Window::Options window{.offscreen = true};
        AudioOutput audio = AudioOutput::Silent;
    };

    explicit Engine(const Options& options);
    ~Engine();

    /// Everything in a frame but its picture, which changes nothing in the game.
    void frame(double seconds);
    /// Draws the present frame.
    void draw();
    /// Runs and draws frames by the wall clock until the window is closed or `quit` is called.
    void run();

    /// Asks the program to end after this frame. Safe in a signal handler.
    static void quit();
    static bool quitting();
    /// Takes back a quit that has been asked for, for a player who must play on.
    static void cancelQuit();

private:
    Window window_;
    /// Whether frames are drawn.
    bool drawing_ = false;
};

}  // namespace qv
