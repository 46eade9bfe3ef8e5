#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/drive/Driver.h"

namespace qv {

/// What a scenario is told on the command line.
struct BenchOptions {
    std::string scenario;
    /// Frames measured in each part of a scenario, and at most 3 s of them after an event; tests use a handful.
    int frames = 600;
    /// Game seconds a battle runs before it is measured, for the creatures to meet.
    double warmUp = 8;
    /// The map of the battles: a scene record's name. City is the slowest to draw.
    std::string map = "City";
    int battles = 20;
    /// Whether the battles of `memory` after the first go through every map in turn, instead of `map` again.
    bool everyMap = false;
    /// How many maps `start` loads, in the records' order; all when 0.
    int loadings = 0;
    int clients = 50;
    int requests = 40;
    /// Where `bots` and `horde` leave a picture of their last frame.
    std::string shot;
};

/// The whole game without a window, measured as it plays; each scenario prints one JSON line of figures.
class Bench {
public:
    using Json = nlohmann::json;
    using Clock = std::chrono::steady_clock;

    static constexpr int kTeamDeathMatch = 1;
    static constexpr int kZombieMode = 7;
    static constexpr int kHard = 2;
    static constexpr int kPlaying = 1;

    explicit Bench(BenchOptions options);
    ~Bench();

    Json run();

    /// Milliseconds since `start`.
    static double millisecondsSince(Clock::time_point start);
    /// The value below which this share of the samples lie.
    static double percentile(std::vector<double> samples, double share);
    static double mean(const std::vector<double>& samples);
    /// What the process holds in memory now, and at most so far, in megabytes.
    static double residentMegabytes();
    static double peakResidentMegabytes();
    /// What the program's own allocations hold now, in megabytes.
    static double heapMegabytes();

private:
    Json bots();
    Json horde();
    Json start();
    Json memory();
    Json accounts();

    /// Figures of frames that are drawn; a fight goes on in front of the player's eyes.
    Json drawnFrames(int count);
    /// Milliseconds a frame takes when nothing is drawn.
    double logicFrames(int count);
    /// A fight, or a horde, that has been going for a while. Unless `mortal`, the player cannot die in it.
    void enterBattle(Json battle, bool mortal = false);
    void waitForMenu();
    /// Through the pause menu, as a player leaves.
    void leaveBattle();
    /// Turns the player's view to where the creatures are, so that the fight is drawn.
    void faceTheCreatures();
    void keepTheHeroAlive();
    /// Lets the monsters come until a crowd stands around the player, or for as long as that may take.
    void gatherTheHorde();
    /// Puts the player where the nearest monster awake stands.
    void joinTheNearestMonster();
    /// Those awake, and all.
    static std::pair<int, int> creatures();
    /// The worst frame of a few drawn ones, after `act`.
    double worstFrameAfter(const std::function<void()>& act, int frames);

    Json send(const Json& command);
    Json state() { return send({{"do", "state"}}); }
    /// Steps drawn frames until the condition holds; false after that many game seconds.
    bool stepUntil(const std::function<bool()>& condition, double seconds, bool draw);

    BenchOptions options_;
    std::filesystem::path dataFolder_;
    Clock::time_point started_ = Clock::now();
    std::unique_ptr<Driver> driver_;
    bool mortal_ = false;
};

}  // namespace qv
