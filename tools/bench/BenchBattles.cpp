/*
 * Plays the battle scenarios by sending JSON commands to the game and reading its state back. Each
 * one enters a battle or waits for the menu, lets frames pass through the shared frame-measuring
 * methods, and gathers their results in a JSON object. Scenarios that go on after a battle leave
 * it through the pause menu, which brings them back to the menu from which the next battle starts.
 */
#include "engine/core/Text.h"
#include "game/foundation/config/SceneMgr.h"
#include "tools/bench/Bench.h"

namespace qv {
namespace {

constexpr int kBots = 9;
/// At Hard these become 88.
constexpr int kChosenMonsters = 80;
/// Game seconds given to a blast or a death to happen and pass.
constexpr double kEventSeconds = 3;
constexpr int kFirstFrames = 30;
constexpr double kLongestWaitForDeath = 240;
// Below this health the one-second steps stop and frames are timed one by one, so that the death
// falls among them.
constexpr double kNearlyDead = 15;
/// Drawn from when the player is nearly dead.
constexpr int kMostFramesToDeath = 600;

}  // namespace

// The frames without drawing run first, so the drawn ones show a later stage of the same fight,
// and the awake are counted after both.
Bench::Json Bench::bots() {
    enterBattle({{"scene", options_.map}, {"mode", kTeamDeathMatch}, {"bots", kBots}});
    Json figures = {{"map", options_.map}, {"creatures", creatures().second}};
    figures["msWithoutDrawing"] = std::round(logicFrames(options_.frames) * 1000) / 1000;
    figures.update(drawnFrames(options_.frames));
    figures["awake"] = creatures().first;
    return figures;
}

Bench::Json Bench::horde() {
    enterBattle({{"scene", options_.map}, {"mode", kZombieMode}, {"difficulty", kHard}, {"enemies", kChosenMonsters}});
    // Comes before the count and the timing, so that both see the crowd and not the first few
    // arrivals.
    gatherTheHorde();
    Json figures = {{"map", options_.map}, {"creatures", creatures().second}};
    figures["msWithoutDrawing"] = std::round(logicFrames(options_.frames) * 1000) / 1000;
    figures.update(drawnFrames(options_.frames));
    figures["awake"] = creatures().first;
    return figures;
}

// Needs a running battle. Frames are stepped between press, release and click, so that the game
// runs with the key down and the pause menu has time to come up before its button is clicked.
void Bench::leaveBattle() {
    send({{"do", "key"}, {"name", "P"}, {"down", true}});
    send({{"do", "step"}, {"frames", 2}});
    send({{"do", "key"}, {"name", "P"}, {"down", false}});
    send({{"do", "step"}, {"frames", 2}});
    send({{"do", "click"}, {"path", "BtnExit"}});
    waitForMenu();
}

/// Seconds to the menu from the start of the process, to each map's battle from its record, and the worst frames when
/// something is seen or heard for the first time.
Bench::Json Bench::start() {
    waitForMenu();
    // Rounded to whole milliseconds, then given in seconds: 4321.7 ms become 4.322.
    Json figures = {{"menuSeconds", std::round(millisecondsSince(started_)) / 1000}};

    Json loading = Json::object();
    double slowest = 0;
    SceneMgr& scenes = SceneMgr::getInstance();
    if (scenes.getSceneNum() == 0) scenes.loadScenesData();
    std::vector<const ScenePo*> records = scenes.getSceneList();
    // Keeps the first records; a limit of 0, or one not below their number, leaves them all.
    if (options_.loadings > 0 && options_.loadings < std::ssize(records)) records.resize(options_.loadings);
    for (const ScenePo* record : records) {
        const auto begun = Clock::now();
        send({{"do", "battle"}, {"scene", record->scene}, {"mode", kTeamDeathMatch}, {"bots", kBots}});
        // The limit of 60 is in game seconds, while the figure is taken from the real clock.
        if (!stepUntil([&] { return state()["phase"] == kPlaying; }, 60, true))
            throw Error("{} never began", record->scene);
        const double seconds = std::round(millisecondsSince(begun)) / 1000;
        loading[record->scene] = seconds;
        slowest = std::max(slowest, seconds);
        leaveBattle();
    }
    figures["loadingSeconds"] = loading;
    figures["slowestLoadingSeconds"] = slowest;

    enterBattle({{"scene", options_.map}, {"mode", kTeamDeathMatch}, {"bots", kBots}});
    figures["medianFrameMs"] = drawnFrames(options_.frames)["medianFrameMs"];
    // With frames of 1/60 s, 3 s are 180 frames: a run of 600 is cut to 180, and one of 5 keeps
    // its 5.
    const int eventFrames = std::min<int>(options_.frames, std::lround(kEventSeconds / Driver::kFrameSeconds));
    // The button stays down through the timed frames and is released only after them, before the
    // next event begins.
    figures["firstShotWorstMs"] = worstFrameAfter(
        [&] {
            send({{"do", "mouse"}, {"button", 1}, {"down", true}});
        },
        eventFrames / 3);
    send({{"do", "mouse"}, {"button", 1}, {"down", false}});
    // The steps inside the action pass before the timed frames start, so switching with the key is
    // not part of the figure.
    figures["blastWorstMs"] = worstFrameAfter(
        [&] {
            send({{"do", "key"}, {"name", "4"}, {"down", true}});
            send({{"do", "step"}, {"frames", 2}});
            send({{"do", "key"}, {"name", "4"}, {"down", false}});
            send({{"do", "step"}, {"seconds", 1}});
            send({{"do", "mouse"}, {"button", 1}, {"down", true}});
            send({{"do", "step"}, {"frames", 2}});
            send({{"do", "mouse"}, {"button", 1}, {"down", false}});
        },
        eventFrames);
    leaveBattle();

    // Monsters kill a player who stands still.
    enterBattle({{"scene", options_.map}, {"mode", kZombieMode}, {"difficulty", kHard}}, /*mortal=*/true);
    // The first frames drawn in a scene take what it has not yet sent to the renderer; a player has seen them.
    drawnFrames(std::min(options_.frames, kFirstFrames));
    // A missing hero counts as health 0, that is, as dead, which both loops below rely on.
    const auto health = [&] {
        const Json hero = state()["hero"];
        return hero.is_null() ? 0.0 : hero.value("health", 0.0);
    };
    // Among them, the end comes sooner.
    for (double waited = 0; waited < kLongestWaitForDeath && health() >= kNearlyDead; waited += 1) {
        joinTheNearestMonster();
        send({{"do", "step"}, {"seconds", 1}});
    }
    double worst = 0;
    // One frame at a time, so that health can be read after each. If death first shows at frame
    // 100 and 180 frames are wanted afterwards, the loop ends after frame 279; without a death it
    // ends at the cap.
    for (int frame = 0, afterwards = 0; frame < kMostFramesToDeath && afterwards < eventFrames; ++frame) {
        worst = std::max(worst, worstFrameAfter([] {}, 1));
        if (health() <= 0) ++afterwards;
    }
    figures["deathWorstMs"] = worst;
    // When false, the worst frame above is that of a fight without a death.
    figures["died"] = health() <= 0;
    return figures;
}

/// In a battle, and at the menu after each of a run of battles.
Bench::Json Bench::memory() {
    waitForMenu();
    drawnFrames(std::min(options_.frames, 60));
    Json figures = {
        {"map", options_.map}, {"atFirstMenuMB", residentMegabytes()}, {"heapAtFirstMenuMB", heapMegabytes()}};
    enterBattle({{"scene", options_.map}, {"mode", kTeamDeathMatch}, {"bots", kBots}});
    drawnFrames(options_.frames);
    figures["inBattleMB"] = residentMegabytes();
    figures["heapInBattleMB"] = heapMegabytes();
    leaveBattle();

    std::vector<std::string> maps{options_.map};
    if (options_.everyMap) {
        SceneMgr& scenes = SceneMgr::getInstance();
        if (scenes.getSceneNum() == 0) scenes.loadScenesData();
        maps.clear();
        for (const ScenePo* record : scenes.getSceneList()) maps.push_back(record->scene);
    }
    Json inEach = Json::array();
    Json heapInEach = Json::array();
    Json afterEach = Json::array();
    Json heapAfterEach = Json::array();
    for (int battle = 0; battle < options_.battles; ++battle) {
        // Goes round the list: with 8 maps battle 9 is played on the map at index 1, and with a
        // single map each battle is on that one.
        const std::string& map = maps[static_cast<std::size_t>(battle) % maps.size()];
        enterBattle({{"scene", map}, {"mode", kTeamDeathMatch}, {"bots", kBots}});
        drawnFrames(std::min(options_.frames, 60));
        inEach.push_back(residentMegabytes());
        heapInEach.push_back(heapMegabytes());
        leaveBattle();
        // Half a second at the menu, as a player would see it.
        drawnFrames(30);
        afterEach.push_back(residentMegabytes());
        heapAfterEach.push_back(heapMegabytes());
    }
    figures["battles"] = options_.battles;
    if (options_.everyMap) figures["maps"] = maps;
    figures["inEachBattleMB"] = inEach;
    figures["heapInEachBattleMB"] = heapInEach;
    figures["atMenuMB"] = afterEach;
    figures["heapAtMenuMB"] = heapAfterEach;
    // Growth is counted from the second battle's reading, so what the first one leaves behind is
    // not in it. Menu readings of 500, 520 and 523 give 3; with fewer than two battles the key is
    // absent.
    if (afterEach.size() >= 2) {
        figures["growthMB"] = afterEach.back().get<double>() - afterEach[1].get<double>();
    }
    figures["peakMB"] = peakResidentMegabytes();
    return figures;
}

}  // namespace qv
