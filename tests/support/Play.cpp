/*
 * Plays a game in a child process by strict turns: one line of JSON goes out, then one line of
 * JSON is read back as its answer. The other commands pass through send, which turns a refusal
 * into an Error, so the helpers only shape commands and pick from answers.
 */
#include "tests/support/Play.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace qv {
namespace {

constexpr double kPollSeconds = 0.1;

std::vector<std::string> withDataFolder(std::vector<std::string> options, const ScratchFolder& folder) {
    if (std::ranges::count(options, "--data-dir") == 0) options.insert(options.end(), {"--data-dir", folder.path()});
    return options;
}

}  // namespace

// dataFolder_ is declared before process_, so the folder exists when its path goes into the
// options, and it is removed only after the process object is gone.
Play::Play(std::vector<std::string> options, bool showsPrivacyNotice, const std::filesystem::path& logFile)
    : process_("quorvane-drive", withDataFolder(std::move(options), dataFolder_), logFile) {
    if (!showsPrivacyNotice) send({{"do", "store"}, {"key", "ShowPrivacy"}, {"value", 1}});
}

Play::~Play() {
    try {
        // The count must be asked for while the game still runs, hence before finish. It must
        // match exactly: with expectedErrors at 2, a single error fails the test too.
        EXPECT_EQ(state()["errors"], expectedErrors) << "errors in the game's log";
        EXPECT_EQ(process_.finish(), 0) << "the game's exit status";
    } catch (const Error&) {
        // The test has ended this game itself, or has already been failed by its death.
    }
}

Play::Json Play::attempt(const Json& command) {
    process_.writeLine(command.dump());
    const std::optional<std::string> line = process_.readLine();
    if (!line) throw Error("the game ended on {}", command.dump());
    return Json::parse(*line);
}

Play::Json Play::send(const Json& command) {
    Json answer = attempt(command);
    // An answer without "ok" counts as a failure as well.
    if (answer["ok"] != true) throw Error("{} failed: {}", command.dump(), answer.value("error", ""));
    return answer;
}

void Play::step(double seconds) {
    send({{"do", "step"}, {"seconds", seconds}});
}

bool Play::stepUntil(const std::function<bool()>& condition, double seconds, bool paced) {
    // The condition is tested before the time, so one that already holds runs no frames, and the
    // last step still gets its look. With 0.25 seconds, steps start at 0, 0.1 and 0.2, and then
    // 0.3 gives up.
    for (double waited = 0; !condition(); waited += kPollSeconds) {
        if (waited >= seconds) return false;
        send({{"do", "step"}, {"seconds", kPollSeconds}, {"paced", paced}});
    }
    return true;
}

void Play::click(const std::string& path) {
    send({{"do", "click"}, {"path", path}});
}

void Play::key(const std::string& name, bool down) {
    send({{"do", "key"}, {"name", name}, {"down", down}});
}

void Play::tap(const std::string& name) {
    key(name, true);
    key(name, false);
    send({{"do", "step"}, {"frames", 2}});
}

Play::Json Play::state() {
    return send({{"do", "state"}});
}

Play::Json Play::find(const std::string& path) {
    return send({{"do", "find"}, {"path", path}})["objects"];
}

bool Play::shows(const std::string& path) {
    const Json objects = find(path);
    return std::ranges::any_of(objects, [](const Json& object) { return object["active"] == true; });
}

std::string Play::text(const std::string& path) {
    for (const Json& object : find(path)) {
        // An active match that has no text gives the same empty string as no match at all.
        if (object["active"] == true) return object.value("text", "");
    }
    return "";
}

}  // namespace qv
