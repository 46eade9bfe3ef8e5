#include "engine/render/gl/Device.h"

#include "tests/support/EngineTest.h"

namespace qv::gl {
namespace {

class DeviceTest : public EngineTest {
protected:
    DeviceTest() : EngineTest({.window = {"Test", {32, 32}, true}}) { Window::current()->requireContext(); }
};

TEST_F(DeviceTest, ForgetsOnlyTheUnusedProgramsOfTheSourcesNamedAndMakesThemAgainWhenAsked) {
    Device device;
    const GLuint lit = device.use(Source::Surface, kLightMap).name();
    const GLuint plain = device.use(Source::Surface).name();
    const GLuint unlit = device.use(Source::Unlit).name();
    const GLuint sky = device.use(Source::Sky).name();

    device.markProgramsUnused();
    device.use(Source::Surface);
    EXPECT_EQ(device.forgetUnusedPrograms({Source::Surface, Source::Unlit}), 2);
    EXPECT_FALSE(glIsProgram(lit)) << "deleted, and with it what the driver compiled of it";
    EXPECT_FALSE(glIsProgram(unlit));
    EXPECT_TRUE(glIsProgram(plain)) << "used since the mark";
    EXPECT_TRUE(glIsProgram(sky)) << "of a source not named";
    EXPECT_EQ(device.forgetUnusedPrograms({Source::Surface, Source::Unlit}), 0);

    const GLuint again = device.use(Source::Surface, kLightMap).name();
    EXPECT_TRUE(glIsProgram(again));
    EXPECT_EQ(device.use(Source::Surface, kLightMap).name(), again) << "kept once made again";
}

// A scene's warm-up cannot see what the scene makes as it plays, such as its bots' weapons; a program first made for
// them would otherwise go at every later warm-up and be made again in the middle of every later battle.
TEST_F(DeviceTest, KeepsForGoodAProgramFirstMadeAfterTheWarmUpThatForgotTheOthers) {
    Device device;
    const GLuint menu = device.use(Source::Surface, kLightMap).name();
    device.markProgramsUnused();
    EXPECT_EQ(device.forgetUnusedPrograms({Source::Surface}), 1);
    const GLuint weapon = device.use(Source::Surface, kGloss).name();

    // The next scene makes one before its warm-up, and the one after has no use for it.
    device.markProgramsUnused();
    const GLuint map = device.use(Source::Surface, kShadows).name();
    EXPECT_EQ(device.forgetUnusedPrograms({Source::Surface}), 0);
    device.markProgramsUnused();
    EXPECT_EQ(device.forgetUnusedPrograms({Source::Surface}), 1);

    EXPECT_FALSE(glIsProgram(menu));
    EXPECT_FALSE(glIsProgram(map));
    EXPECT_TRUE(glIsProgram(weapon));
    EXPECT_EQ(device.use(Source::Surface, kGloss).name(), weapon);
}

// A picture drawn once may need variants that nothing else draws with; only those that it made go after it.
TEST_F(DeviceTest, ForgetsTheProgramsMadeSinceAMarkOfTheSourcesNamed) {
    Device device;
    const GLuint scene = device.use(Source::Surface, kShadows).name();
    const std::uint64_t mark = device.programsMade();
    EXPECT_EQ(device.use(Source::Surface, kShadows).name(), scene) << "one that is used again is not made again";
    const GLuint photo = device.use(Source::Surface, kLightMap).name();
    const GLuint unlit = device.use(Source::Unlit).name();
    const GLuint sky = device.use(Source::Sky).name();
    EXPECT_EQ(device.programsMade(), mark + 3);

    EXPECT_EQ(device.forgetProgramsMadeSince(mark, {Source::Surface, Source::Unlit}), 2);
    EXPECT_FALSE(glIsProgram(photo));
    EXPECT_FALSE(glIsProgram(unlit));
    EXPECT_TRUE(glIsProgram(scene)) << "made before the mark, though used after it";
    EXPECT_TRUE(glIsProgram(sky)) << "of a source not named";
    EXPECT_TRUE(glIsProgram(device.use(Source::Surface, kLightMap).name())) << "made again when asked";
}

// It runs between frames, where the next pass expects the target and the viewport that the last one left.
TEST_F(DeviceTest, LettingGoOfOldBatchesLeavesTheTargetAndViewportAsTheyWere) {
    Device device;
    TexturePtr target;
    sizedTarget(target, {20, 10}).drawInto(true);
    glViewport(2, 3, 5, 7);
    GLint drawing = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);

    device.letGoOfOldBatches();
    GLint after = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &after);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(after, drawing);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{2, 3, 5, 7}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace qv::gl
