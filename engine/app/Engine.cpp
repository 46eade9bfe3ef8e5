#include "engine/app/Engine.h"

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scenes.h"
#include "engine/core/Timer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/WindowEvents.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/render/ModelObjects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Ui.h"

namespace qv {
namespace {

using WallClock = std::chrono::steady_clock;

std::atomic<bool> quitAsked = false;

/// A software renderer frees and takes back megabytes in every frame; returning them to the system halves its speed.
/// The threads that read pictures share the main heap, which is trimmed after each change of scene: one of their own
/// would keep for the rest of the run all that they once used, since nothing trims it at that threshold.
void keepFreedMemory() {
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_ARENA_MAX, 1);
}

void waitForFrameRate(WallClock::time_point frameStart) {
    const int rate = Screen::targetFrameRate();
    if (rate > 0) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / rate));
}

}  // namespace

Engine::Engine(const Options& options) : window_(options.window) {
    keepFreedMemory();
    installModelImporter();
    ParticleSystem::restartRandom();
    Audio::open(options.audio);
    Screen::refresh();
    // The pictures are read while the rest of the scene starts, so that its first frame finds them ready; only where
    // frames are drawn, since the tests that step a world without pictures would read them for nothing.
    Scenes::loaded().connect(Owner::forever(), [this](const std::string&) {
        if (drawing_) Graphics::readScenePicturesAhead();
    });
}

Engine::~Engine() {
    World::shutDown();
    // What only the world held goes with it, so that the next engine reads its content anew.
    assets::unloadUnused();
    Input::reset();
    // The next engine draws as a new program's does, until its own game chooses otherwise.
    Graphics::setQualityLevel(Graphics::kQualityLevels - 1);
    Graphics::setMultisampling(0);
    Audio::close();
}

void Engine::frame(double seconds) {
    Screen::refresh();
    World::beginFrame(seconds);
    Input::beginFrame();
    ui::routeInput();

    World::runPhysicsSteps(physics::simulate);

    World::runStep(Step::Update);
    navigation::update();
    runTimers();
    World::runStep(Step::Late);

    World::runStep(Step::Gui);
    World::endFrame();
    assets::afterFrame();
    Audio::update();
}

void Engine::draw() {
    drawing_ = true;
    Graphics::beginFrame();
    ui::draw();
    Graphics::endFrame();
}

void Engine::run() {
    WindowEvents events;
    WallClock::time_point previous = WallClock::now();
    while (!quitting() && events.pump()) {
        const WallClock::time_point start = WallClock::now();
        frame(std::chrono::duration<double>(start - std::exchange(previous, start)).count());
        draw();
        waitForFrameRate(start);
    }
}

void Engine::quit() {
    quitAsked = true;
}

bool Engine::quitting() {
    return quitAsked;
}

void Engine::cancelQuit() {
    quitAsked = false;
}

}  // namespace qv
