#pragma once

#include <memory>
#include <string>

#include "engine/core/Signal.h"

namespace qv {

/// A scene on its way in. It is read a little each frame, and replaces the present one, or joins it, when it may start.
struct SceneLoad {
    static constexpr float kReady = 0.9f;

    /// Rises to `kReady` while the scene is read, waits there for `allowStart`, and is 1 once the scene has woken.
    float progress = 0;
    bool allowStart = true;
    bool done = false;
};

/// Loads the scenes under `content/Scenes/`. A scene that is missing is an `Error` at the call.
class Scenes {
public:
    static bool exists(std::string_view name);

    /// Replaces every object that is not kept across scenes, at the beginning of the next frame. A later replacing
    /// load takes the place of one that has not happened yet.
    static void load(const std::string& name);
    static std::shared_ptr<SceneLoad> loadInBackground(const std::string& name);
    /// Adds a scene's objects to those there are, at the beginning of the next frame.
    static void loadAdditive(const std::string& name);
    /// Adds them once the scene has been read, a little each frame, and the load may start. Additive loads happen in
    /// the order asked for, and a replacing load does not end them: they join the scene that follows.
    static std::shared_ptr<SceneLoad> loadAdditiveInBackground(const std::string& name);
    /// Destroys at the end of the frame the root objects that additive loads of the scene made and that are still
    /// there, kept ones too, and forgets the additive loads of it that have not happened yet.
    static void unload(const std::string& name);

    /// The scene of the last replacing load; it changes before that scene wakes.
    static const std::string& current();
    /// Emitted with the scene's name after any scene has woken, before its components start.
    static Signal<const std::string&>& loaded();

    /// The frame loop's side. A scene that turns out to be malformed is an `Error` that the game cannot go on from.
    static void advanceLoads();
    /// The engine's side as it ends: the loads under way are dropped, no scene is current, and the next engine reads
    /// each scene's file anew.
    static void shutDown();
};

}  // namespace qv
