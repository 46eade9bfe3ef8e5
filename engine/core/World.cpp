/*
 * Holds the scene's root objects, the component lists for each step and the work put off to the
 * end of a frame, all in one `State`. A frame passes through `beginFrame`, `runPhysicsSteps`,
 * `runStep` and `endFrame`, and components that began running get their `onStart` before the next
 * step runs. Destruction has two stages: queued closures run first, then the buried objects are
 * freed. `clearScene` and `shutDown` end through the same `endFrame`.
 */
#include "engine/core/World.h"

#include "engine/core/Scenes.h"
#include "engine/core/StepList.h"
#include "engine/core/Timer.h"

namespace qv {
namespace {

/// After a stall the game slows down instead of leaping, and physics never chases a growing backlog.
constexpr double kLongestFrame = 0.2;
// Summed frame times can fall a hair short of a whole step; without this, that step would slip
// into the next frame.
constexpr double kStepTolerance = 1e-6;

}  // namespace

struct World::State {
    std::vector<SceneObject*> roots;
    StepList stepLists[kStepCount] = {StepList(Step::Physics), StepList(Step::Update), StepList(Step::Late),
                                      StepList(Step::Gui)};
    std::vector<Handle<Component>> waitingToStart;
    std::vector<std::pair<Owner, std::function<void()>>> destructions;
    std::vector<std::unique_ptr<Tracked>> remains;
    std::unique_ptr<Tracked> sceneLife = std::make_unique<Tracked>();
    std::unique_ptr<Tracked> engineLife = std::make_unique<Tracked>();
    Signal<> frameBegan;
};

World::State& World::state() {
    // Never destroyed: `shutDown` empties it while the rest of the engine is still there.
    static State* const instance = new State;
    return *instance;
}

Owner Owner::scene() {
    return *World::state().sceneLife;
}

Owner Owner::forever() {
    return *World::state().engineLife;
}

const std::vector<SceneObject*>& World::roots() {
    return state().roots;
}

std::vector<SceneObject*>& World::mutableRoots() {
    return state().roots;
}

Signal<>& World::frameBegan() {
    return state().frameBegan;
}

SceneObject* World::find(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Without the npos case, `slash + 1` would wrap to 0 and `rest` would be the whole path.
    const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);

    SceneObject* found = nullptr;
    const auto test = [&](SceneObject& object) {
        // The visit cannot be stopped from here, so `!found` keeps the first match. An object with
        // the right name but no matching rest does not end the search.
        SceneObject* match = !found && object.name() == first ? object.find(rest) : nullptr;
        if (match && match->active()) found = match;
    };
    for (std::size_t i = 0; i < roots().size() && !found; ++i) roots()[i]->visit(test, Inactive::Skip);
    return found;
}

std::vector<SceneObject*> World::findTagged(std::string_view tag) {
    std::vector<SceneObject*> matches;
    const auto test = [&](SceneObject& object) {
        if (object.tag() == tag) matches.push_back(&object);
    };
    for (SceneObject* root : roots()) root->visit(test, Inactive::Skip);
    return matches;
}

void World::beginFrame(double realSeconds) {
    // Only game time is capped: a stall of 3 seconds at scale 1 moves the real clock by 3 and the
    // game clock by 0.2.
    const double gameSeconds = std::min(realSeconds, kLongestFrame) * Time::scale_;
    ++Time::frame_;
    Time::realNow_ += realSeconds;
    Time::realDelta_ = static_cast<float>(realSeconds);
    Time::now_ += gameSeconds;
    Time::delta_ = static_cast<float>(gameSeconds);
    Time::unstepped_ += gameSeconds;

    Scenes::advanceLoads();
    startWaitingComponents();
    frameBegan().emit();
}

void World::runPhysicsSteps(const std::function<void()>& simulate) {
    // Components read the fixed step as their delta during physics; the frame's own delta is put
    // back afterwards.
    const float frameDelta = std::exchange(Time::delta_, Time::kPhysicsStep);
    // Time short of a step stays for later frames: if a step were 0.02, a frame of 0.05 would run
    // two and leave 0.01.
    while (Time::unstepped_ >= Time::kPhysicsStep - kStepTolerance) {
        Time::unstepped_ -= Time::kPhysicsStep;
        // Also removes the tiny negative rest that a step taken within the tolerance leaves.
        if (Time::unstepped_ < kStepTolerance) Time::unstepped_ = 0;
        runStep(Step::Physics);
        simulate();
    }
    Time::delta_ = frameDelta;
}

void World::runStep(Step step) {
    startWaitingComponents();
    state().stepLists[static_cast<int>(step)].run();
}

void World::startWaitingComponents() {
    // An `onStart` may set more components running. They join a fresh list, so the one being
    // walked stays intact, and they start in this same call.
    while (!state().waitingToStart.empty()) {
        std::vector<Handle<Component>> waiting = std::exchange(state().waitingToStart, {});
        // Equal orders keep the order in which they began running. Dead handles sort as 0 and are
        // skipped below.
        std::ranges::stable_sort(waiting, {}, [](const auto& next) { return next ? next->stepOrder() : 0; });
        for (const Handle<Component>& component : waiting) {
            // One that stopped before its start is queued again when it next runs; one queued
            // twice starts once.
            if (!component || !component->running_ || component->started_) continue;
            component->started_ = true;
            component->call(&Component::onStart);
        }
    }
}

void World::beginRunning(Component& component) {
    for (StepList& list : state().stepLists) list.add(component);
    if (!component.started_) state().waitingToStart.emplace_back(component);
}

void World::endRunning(Component& component) {
    for (StepList& list : state().stepLists) list.remove(component);
}

void World::atFrameEnd(Owner owner, std::function<void()> destruction) {
    state().destructions.emplace_back(std::move(owner), std::move(destruction));
}

void World::bury(std::unique_ptr<Tracked> remains) {
    state().remains.push_back(std::move(remains));
}

// Destructions may ask for further ones, so batches are taken until none is left. Burials made
// while the remains are being freed wait for the next call.
void World::endFrame() {
    while (!state().destructions.empty()) {
        for (const auto& [owner, destruction] : std::exchange(state().destructions, {})) owner.run(destruction);
    }
    // In the order of burial, so that a component goes before the object that it was taken from.
    for (std::unique_ptr<Tracked>& remains : std::exchange(state().remains, {})) remains.reset();
}

void World::clearScene() {
    // What a dying object leaves behind belongs to the old scene too.
    const auto doomed = [](const SceneObject* root) { return !root->persistent_ && !root->dying_; };
    // The search starts over after each root, since destroying one may change the list and
    // invalidate the iterator.
    for (auto next = std::ranges::find_if(roots(), doomed); next != roots().end();
         next = std::ranges::find_if(roots(), doomed)) {
        (*next)->destroyNow();
    }
    // Ends what `Owner::scene()` owned; later calls refer to the new object.
    state().sceneLife = std::make_unique<Tracked>();
    endFrame();
}

void World::shutDown() {
    // The first pass leaves the kept objects alone; with their flag cleared, the second takes them
    // too.
    clearScene();
    for (SceneObject* root : roots()) root->persistent_ = false;
    clearScene();
    Scenes::shutDown();
    state().engineLife = std::make_unique<Tracked>();
    clearTimers();
    // The next engine's clocks start from its own first frame, at the normal pace.
    Time::now_ = Time::realNow_ = Time::unstepped_ = 0;
    Time::delta_ = Time::realDelta_ = 0;
    Time::scale_ = 1;
    Time::frame_ = 0;
}

}  // namespace qv
