#include "tests/support/EngineTest.h"

#include <map>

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
    // Templates and clip graphs are read once and kept for the run; scenes alone are read anew by each engine.
    static std::map<std::string, std::string, std::less<>> written;
    if (file.ends_with(".yaml") && !file.starts_with("Scenes/")) {
        const auto [earlier, first] = written.try_emplace(file, text);
        EXPECT_TRUE(first || earlier->second == text)
            << file << " was written before with other content: give this one a path of its own";
    }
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
