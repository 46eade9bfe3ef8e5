#pragma once

#include <functional>
#include <nlohmann/json.hpp>

#include "tests/support/ScratchFolder.h"
#include "tools/drive/Process.h"

namespace qv {

/// A whole game in a process of its own, played through the driver. A command that fails is an `Error`, and a game
/// that has logged an error by the time it ends fails the test.
class Play {
public:
    using Json = nlohmann::json;

    /// The driver's options. Unless they name a data folder, the game has a fresh one. Unless asked to show it, the
    /// privacy notice counts as accepted, as it is after a first start. The game's log goes to `logFile`, when one
    /// is given, else to ours.
    explicit Play(std::vector<std::string> options, bool showsPrivacyNotice = false,
                  const std::filesystem::path& logFile = {});
    ~Play();

    Json send(const Json& command);
    /// Returns a failure's answer too.
    Json attempt(const Json& command);

    void step(double seconds);
    /// Steps until the condition holds; false if it has not after that long. `paced` keeps to the wall clock.
    bool stepUntil(const std::function<bool()>& condition, double seconds = 30, bool paced = false);
    void click(const std::string& path);
    void key(const std::string& name, bool down);
    /// Presses and releases a key, and runs the frames that takes.
    void tap(const std::string& name);

    Json state();
    Json find(const std::string& path);
    /// Whether any match is active.
    bool shows(const std::string& path);
    /// The first active match's; empty when there is none.
    std::string text(const std::string& path);

    Process& process() { return process_; }

    int expectedErrors = 0;

private:
    ScratchFolder dataFolder_;
    Process process_;
};

}  // namespace qv
