#pragma once

namespace qv {

/// The link between the window system and `Input`.
class WindowEvents {
public:
    WindowEvents();
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    /// Posts what has happened, and gives the window the cursor and text modes that the game has asked for. False
    /// when the user has closed the window.
    bool pump();

private:
    void followModes();

    bool captured_ = false;
    bool typing_ = false;
    bool hasControllers_ = false;
};

}  // namespace qv
