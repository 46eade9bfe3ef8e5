/*
 * Runs one named scenario against the game and returns its figures as JSON. Except for "accounts",
 * run first starts a Driver in a temporary data folder, and the scenarios then steer the game
 * through send, which throws on a failed command. A battle goes through enterBattle, which waits
 * for the menu, starts play, warms up and turns the view to the fight; only then do logicFrames or
 * drawnFrames give steady timings. Time spent waiting is game time, counted in steps, while the
 * timings come from the real clock.
 */
#include "tools/bench/Bench.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <numeric>

#include "engine/core/Text.h"
#include "game/app/Launch.h"
#include "game/battle/SceneController.h"
#include "kit/events/qx_PlayerEventHandler.h"

namespace qv {
namespace {

/// How often the view turns to the fight again, in frames.
constexpr int kFramesToAShift = 120;
constexpr int kFramesToAHealing = 30;
constexpr float kEndlessHealth = 100'000;

}  // namespace

Bench::Bench(BenchOptions options) : options_(std::move(options)) {
    std::string folder = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
    // mkdtemp writes the folder's final name over the X's, so it needs the string's own buffer.
    if (!mkdtemp(folder.data())) throw Error("cannot make a data folder under {}", folder);
    dataFolder_ = folder;
}

Bench::~Bench() {
    // The driver goes first, so that the game is gone before its data folder is. The error code
    // keeps a failed removal from throwing out of the destructor.
    driver_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
}

Bench::Json Bench::run() {
    static const std::map<std::string, Json (Bench::*)()> kScenarios = {
        {"bots", &Bench::bots},     {"horde", &Bench::horde},       {"start", &Bench::start},
        {"memory", &Bench::memory}, {"accounts", &Bench::accounts},
    };
    const auto scenario = kScenarios.find(options_.scenario);
    // Checked before the driver starts, so a wrong name fails at once.
    if (scenario == kScenarios.end()) throw Error("no scenario \"{}\"", options_.scenario);
    // In the "accounts" scenario driver_ stays null, so send, and whatever relies on it, can't be
    // used there.
    if (options_.scenario != "accounts") {
        // A PC at its own defaults, which put the pictures at High.
        const std::string folder = dataFolder_.string();
        const std::vector<const char*> arguments = {"quorvane-bench", "--platform", "PC",         "--offline",
                                                    "--size",         "1280x720",   "--data-dir", folder.c_str(),
                                                    "--seed",         "7"};
        const auto launch =
            LaunchOptions::parse(LaunchOptions::Program::Driver, int(arguments.size()), arguments.data());
        driver_ = std::make_unique<Driver>(*launch);
    }
    Json figures = {{"scenario", options_.scenario}};
    figures.update((this->*scenario->second)());
    return figures;
}

Bench::Json Bench::send(const Json& command) {
    Json answer = driver_->answer(command);
    // An answer without "ok" counts as a failure too, so callers may read what they get without
    // checking.
    if (!answer.value("ok", false)) throw Error("{} failed: {}", command.dump(), answer.value("error", ""));
    return answer;
}

// The limit is in game seconds, not real ones. The condition is tested before each step and once
// more after the last, so it is tested even with a limit of 0.
bool Bench::stepUntil(const std::function<bool()>& condition, double seconds, bool draw) {
    for (double waited = 0; waited < seconds; waited += Driver::kFrameSeconds) {
        if (condition()) return true;
        send({{"do", "step"}, {"frames", 1}, {"draw", draw}});
    }
    return condition();
}

void Bench::waitForMenu() {
    const bool reached = stepUntil(
        [&] {
            // The scene alone isn't enough: the player's state must be there as well.
            const Json now = state();
            return now["scene"] == "Main" && !now["player"].is_null();
        },
        60, true);
    if (!reached) throw Error("the menu never came");
}

void Bench::enterBattle(Json battle, bool mortal) {
    // Set before anything else, because keepTheHeroAlive reads it during the warm-up.
    mortal_ = mortal;
    waitForMenu();
    battle["do"] = "battle";
    send(battle);
    // Drawn as the player sees them: the first frames of a scene send it to the renderer and take its one-off
    // pictures, such as the minimap's, before play begins.
    if (!stepUntil([&] { return state()["phase"] == kPlaying; }, 60, true)) throw Error("the battle never began");
    // Goes in half seconds so that the hero is healed in between. The time is rounded up to whole
    // steps: 1.2 seconds become 1.5.
    for (double waited = 0; waited < options_.warmUp; waited += 0.5) {
        keepTheHeroAlive();
        send({{"do", "step"}, {"seconds", 0.5}});
    }
    // Comes last, since the creatures move during the warm-up.
    faceTheCreatures();
}

// Returns the active creatures first, then the total, counting bots and monsters together.
std::pair<int, int> Bench::creatures() {
    int awake = 0, all = 0;
    for (const char* path : {"Agents/*", "MonsterRoot/*"}) {
        for (const SceneObject* found : Driver::matches(path)) {
            awake += found->active() ? 1 : 0;
            ++all;
        }
    }
    return {awake, all};
}

namespace {

std::vector<const SceneObject*> activeMatches(const char* path) {
    std::vector<const SceneObject*> found;
    for (const SceneObject* object : Driver::matches(path)) {
        if (object->active()) found.push_back(object);
    }
    return found;
}

/// The bot whose nearest other bot is nearest: most likely in a fight.
const SceneObject* fightingBot(const std::vector<const SceneObject*>& bots) {
    // Stays null with fewer than two bots, which makes faceTheCreatures turn to the monsters
    // instead. Of a pair equally close, the earlier bot is kept.
    const SceneObject* chosen = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const SceneObject* bot : bots) {
        for (const SceneObject* other : bots) {
            const float apart = glm::length(other->position() - bot->position());
            if (other != bot && apart < best) best = apart, chosen = bot;
        }
    }
    return chosen;
}

}  // namespace

/// Over the shoulder of a bot that fights; in a horde, towards the most of the monsters near the player.
void Bench::faceTheCreatures() {
    const Json hero = state()["hero"];
    if (hero.is_null()) return;
    const Vec3 eye{hero["position"][0], hero["position"][1], hero["position"][2]};
    const Vec3 lift{0, 1.2f, 0};
    if (const SceneObject* bot = fightingBot(activeMatches("Agents/*"))) {
        Vec3 ahead = bot->forward();
        // Flattened, so that a bot looking up or down doesn't lift the player off the ground or
        // sink them into it.
        ahead.y = 0;
        ahead = normalized(ahead);
        // A bot at z = 10 that faces along z puts the player at z = 6, looking at z = 18 and 1.2
        // above the bot's own height.
        const Vec3 behind = bot->position() - ahead * 4.f;
        send({{"do", "place"}, {"position", {behind.x, behind.y, behind.z}}});
        // Takes one frame at the new place before the view is turned.
        send({{"do", "step"}, {"frames", 1}});
        const Vec3 target = bot->position() + ahead * 8.f + lift;
        send({{"do", "place"}, {"lookAt", {target.x, target.y, target.z}}});
        return;
    }
    // Where most of the near ones are, within a view's width; failing any near, the nearest.
    constexpr float kNear = 15;
    // The dot product of two unit directions is the cosine of their angle, so monsters up to 30
    // degrees to either side count as seen together.
    const float halfView = std::cos(glm::radians(30.f));
    const std::vector<const SceneObject*> monsters = activeMatches("MonsterRoot/*");
    const auto towards = [&](const SceneObject* monster) {
        Vec3 way = monster->position() - eye;
        way.y = 0;
        return normalized(way);
    };
    const SceneObject* aimed = nullptr;
    long most = 0;
    for (const SceneObject* monster : monsters) {
        if (glm::distance(monster->position(), eye) > kNear) continue;
        const auto seen = std::ranges::count_if(monsters, [&](const SceneObject* other) {
            return glm::distance(other->position(), eye) < kNear &&
                   glm::dot(towards(other), towards(monster)) > halfView;
        });
        // Each near monster is tried as the middle of the view, and the one with the most others
        // around it wins; a tie keeps the earlier.
        if (seen > most) most = seen, aimed = monster;
    }
    // Has work to do only when no monster was near: it then settles on the closest, however far.
    for (const SceneObject* monster : monsters) {
        if (aimed && most > 0) break;
        if (!aimed || glm::length(monster->position() - eye) < glm::length(aimed->position() - eye)) aimed = monster;
    }
    if (!aimed) return;
    const Vec3 target = aimed->position() + lift;
    send({{"do", "place"}, {"lookAt", {target.x, target.y, target.z}}});
}

// Moves the player onto the monster's own position and leaves the view as it was. Without a hero
// or an active monster nothing happens.
void Bench::joinTheNearestMonster() {
    const Json hero = state()["hero"];
    if (hero.is_null()) return;
    const Vec3 eye{hero["position"][0], hero["position"][1], hero["position"][2]};
    const SceneObject* nearest = nullptr;
    for (const SceneObject* monster : activeMatches("MonsterRoot/*")) {
        if (!nearest || glm::length(monster->position() - eye) < glm::length(nearest->position() - eye)) {
            nearest = monster;
        }
    }
    if (!nearest) return;
    const Vec3 place = nearest->position();
    send({{"do", "place"}, {"position", {place.x, place.y, place.z}}});
}

void Bench::gatherTheHorde() {
    // How soon they come depends on where they start and which way they look; the crowd is what is measured.
    constexpr int kCrowd = 20;
    constexpr float kCrowdReach = 10;
    constexpr double kLongestGathering = 30;
    // Ends with a crowd of 20 within 10 units, with the hero gone, or after 30 game seconds,
    // whichever comes first; a thin crowd is no error. The steps aren't drawn.
    for (double waited = 0; waited < kLongestGathering; waited += 0.5) {
        const SceneObject* hero = SceneController::heroObject();
        if (!hero) break;
        const auto near = std::ranges::count_if(activeMatches("MonsterRoot/*"), [&](const SceneObject* monster) {
            return glm::distance(monster->position(), hero->position()) < kCrowdReach;
        });
        if (near >= kCrowd) break;
        keepTheHeroAlive();
        send({{"do", "step"}, {"seconds", 0.5}});
    }
    faceTheCreatures();
}

/// A horde would soon have the player down, and a dead player's view is not what is measured.
void Bench::keepTheHeroAlive() {
    SceneObject* hero = SceneController::heroObject();
    auto* hub = hero ? hero->get<qx_PlayerEventHandler>() : nullptr;
    // Health of 0 or less is left alone: this prevents a death but doesn't undo one.
    if (mortal_ || !hub || hub->Health.get() <= 0) return;
    // The maximum is raised first, so that health is never set above it.
    if (hub->MaxHealth.get() < kEndlessHealth) hub->MaxHealth.set(kEndlessHealth);
    hub->Health.set(kEndlessHealth);
}

double Bench::logicFrames(int count) {
    const Json step = {{"do", "step"}, {"frames", 1}};
    double spent = 0;
    for (int frame = 0; frame < count; ++frame) {
        // Healing stays outside the timed span, so the mean covers the steps alone. It happens at
        // frames 0, 30, 60 and so on.
        if (frame % kFramesToAHealing == 0) keepTheHeroAlive();
        const auto begun = Clock::now();
        send(step);
        spent += millisecondsSince(begun);
    }
    return spent / count;
}

Bench::Json Bench::drawnFrames(int count) {
    std::vector<double> frames, triangles, draws;
    const Json step = {{"do", "step"}, {"frames", 1}, {"draw", true}};
    // From the end of one frame's step to the end of the next, the asking and looking about between them included:
    // the renderer draws a frame's last passes while the next step is taken, so a step alone would flatter it.
    auto ended = Clock::now();
    for (int frame = 0; frame < count; ++frame) {
        // Also turns at frame 0, so the view is on the fight from the start. Its cost falls into
        // that frame's time.
        if (frame % kFramesToAShift == 0) faceTheCreatures();
        if (frame % kFramesToAHealing == 0) keepTheHeroAlive();
        send(step);
        frames.push_back(millisecondsSince(ended));
        ended = Clock::now();
        // Read after the clock is restarted, so this request is charged to the following frame.
        const Json drawn = state()["drawn"];
        triangles.push_back(drawn["triangles"]);
        draws.push_back(drawn["drawCalls"]);
    }
    // Taken after the loop, so saving the picture isn't in the timings.
    if (!options_.shot.empty()) send({{"do", "shot"}, {"file", options_.shot}});
    // A mean of 16 ms gives 10,000 / 16 = 625, which rounds and divides to 62.5 frames a second. A
    // percentile with a share of 1 is the maximum.
    return {{"fps", std::round(10'000 / mean(frames)) / 10},
            {"p99FrameMs", std::round(percentile(frames, 0.99) * 100) / 100},
            {"medianFrameMs", std::round(percentile(frames, 0.5) * 100) / 100},
            {"triangles", std::lround(mean(triangles))},
            {"maxTriangles", std::lround(percentile(triangles, 1))},
            {"draws", std::lround(mean(draws))},
            {"maxDraws", std::lround(percentile(draws, 1))}};
}

double Bench::worstFrameAfter(const std::function<void()>& act, int frames) {
    // The clock starts after the act, so what it does at once isn't counted, but the frames that
    // deal with its results are.
    act();
    double worst = 0;
    auto ended = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        send({{"do", "step"}, {"frames", 1}, {"draw", true}});
        worst = std::max(worst, millisecondsSince(ended));
        ended = Clock::now();
    }
    return std::round(worst * 100) / 100;
}

double Bench::millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy because it sorts. The result is a real sample, never a mix of two: for 0.5 of five
// samples, ceil(2.5) - 1 = 2 picks the third, and a share of 1 picks the last.
double Bench::percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    std::ranges::sort(samples);
    const auto index = std::min(samples.size() - 1, size_t(std::ceil(share * double(samples.size())) - 1));
    return samples[std::max<size_t>(index, 0)];
}

double Bench::mean(const std::vector<double>& samples) {
    return samples.empty() ? 0 : std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size());
}

namespace {

double statusMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The kernel gives these values in kB, and stod skips the blanks before the number and
        // stops after it: "VmRSS: 204800 kB" gives 200. A field that isn't found gives 0.
        if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
    }
    return 0;
}

}  // namespace

double Bench::residentMegabytes() {
    return std::round(statusMegabytes("VmRSS:"));
}

double Bench::heapMegabytes() {
    const struct mallinfo2 held = mallinfo2();
    // Adds the bytes in use within malloc's arenas to the large blocks that it maps directly.
    // Freed memory that malloc still holds isn't included, though it may show in the resident
    // figure.
    return std::round(double(held.uordblks + held.hblkhd) / (1 << 20));
}

double Bench::peakResidentMegabytes() {
    // The kernel's high-water mark covers the process from its start and doesn't fall when memory
    // is released, so it includes loading as well as play.
    return std::round(statusMegabytes("VmHWM:"));
}

}  // namespace qv
