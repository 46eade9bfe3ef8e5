#include "tests/support/EngineTest.h"

#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"

namespace qv {
namespace {

constexpr int kFramesPerSecond = 60;

}  // namespace

EngineTest::EngineTest(const Engine::Options& options) : engine(options) {
    content::addFolder(scratch.path());
    // The game's generator as a new program has it, whatever the tests before drew from it.
    rng() = Random();
}

EngineTest::~EngineTest() {
    // The device's network comes back for the next test, as for a new program.
    Device::setOffline(false);
    EXPECT_EQ(log::errorCount() - errorsBefore_, expectedErrors) << "errors in the log";
}

void EngineTest::step(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(1.0 / kFramesPerSecond);
}

void EngineTest::stepSeconds(float seconds) {
    step(static_cast<int>(std::lround(seconds * kFramesPerSecond)));
}

bool EngineTest::stepUntil(const std::function<bool()>& condition, float seconds) {
    for (int frame = 0; frame < seconds * kFramesPerSecond && !condition(); ++frame) step();
    return condition();
}

void EngineTest::writeContent(const std::string& file, std::string_view text) {
    scratch.write(file, text);
}

SceneObject& EngineTest::build(std::string_view description, SceneObject* parent) {
    static int built = 0;
    const std::string path = fmt::format("Built{}", ++built);
    writeContent(path + ".yaml", description);
    SceneObject& object = instantiate(path, parent);
    object.setName(Template::load(path).name());
    return object;
}

}  // namespace qv
