#pragma once

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/app/LaunchOptions.h"

namespace qv {

/// The game without a window, paused between commands (see docs/driver.md). It holds no rule of the game: it posts
/// input, runs frames and reports what it finds.
class Driver {
public:
    using Json = nlohmann::json;

    static constexpr double kFrameSeconds = 1.0 / 60;

    explicit Driver(const LaunchOptions& options);

    /// Every answer has "ok", and "error" when that is false.
    Json answer(const Json& command);

    /// The objects whose path ends with these names, in tree order; "*" stands for any one name.
    static std::vector<SceneObject*> matches(std::string_view path);

private:
    Json step(const Json& command);
    Json shot(const Json& command);
    Json look(const Json& command);

    // Input
    Json click(const Json& command);
    Json choose(const Json& command);
    Json type(const Json& command);
    Json key(const Json& command);
    Json mouse(const Json& command);
    Json touch(const Json& command);

    // The game's state
    Json place(const Json& command);
    /// Puts weapons of the catalogue in the loadout and hands it out again.
    Json arm(const Json& command);
    /// Stops the bots and monsters found there where they stand: they neither think, move nor shoot, and still take
    /// hits.
    Json hold(const Json& command);
    Json find(const Json& command);
    Json state(const Json& command);
    Json store(const Json& command);
    /// Starts a battle from a scene record, as a lobby would.
    Json battle(const Json& command);
    /// The bots' bullets that struck a player or a bot since the last call, each with any wall on its line.
    Json hits(const Json& command);
    /// Starts an online match through the hangar, as the online lobby would.
    Json online(const Json& command);
    /// Plays on at random for a span of game time, and reports what it did and any fault it met.
    Json wander(const Json& command);
    static Json describePlayers();
    /// The round clock's time left, null when it does not run.
    static Json describeClock();
    /// The lines of the match's chat, oldest first.
    static Json describeChat();
    static Json describeBattle();
    static int phase();
    static void describeShots(const SceneObject& object, Json& found);
    static Json describeHero();
    static Json describePlayer();
    static void describeHealth(const SceneObject& object, Json& found);

    void runFrames(int count);
    void clickOn(SceneObject& target);

    static Json toJson(Vec3 vector) { return {vector.x, vector.y, vector.z}; }
    static Vec3 toVector(const Json& numbers) {
        return {float(numbers.at(0)), float(numbers.at(1)), float(numbers.at(2))};
    }

    Engine engine_;
};

}  // namespace qv
