#include "engine/render/gl/Device.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/Texture.h"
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

// Things added and things multiplied are drawn with the program of blended ones; the device's blending makes the
// difference, and each must still come out as it did with a program of its own, the target's alpha (which the
// finishing pass reads) included.
TEST_F(DeviceTest, BlendsUnlitThingsOverTheTargetEachInItsOwnWay) {
    struct Case {
        Blend blend;
        Rgba expected;
    };
    // A sprite of (1, 0.5, 0.25) at half opacity over (0.4, 0.6, 0.8) at half.
    const Case cases[] = {
        {Blend::Premultiplied, {179, 140, 134, 191}},
        {Blend::Additive, {230, 217, 236, 128}},
        {Blend::Multiply, {102, 115, 128, 128}},
    };
    Device device;
    device.setView({});
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    for (const Case& test : cases) {
        TexturePtr target;
        sizedTarget(target, {4, 4}).drawInto(false);
        device.setState(Blend::Off, Depth::Off);
        device.clearColor({0.4f, 0.6f, 0.8f, 0.5f});
        device.setState(test.blend, Depth::Off);
        const Program& program = device.use(Source::Unlit, kBlended);
        device.bind(Slot::Main, nullptr, Sampling::Tiled);
        program.set(Uniform::Model, Mat4(1));
        program.set(Uniform::UvTransform, Vec4(1, 1, 0, 0));
        program.set(Uniform::Color, Vec4(1, 0.5f, 0.25f, 0.5f));
        device.drawCover();
        const Rgba drawn = DeviceTexture::of(*target).read().at(1, 1);
        const Rgba& wanted = test.expected;
        const int off = std::max({std::abs(drawn.r - wanted.r), std::abs(drawn.g - wanted.g),
                                  std::abs(drawn.b - wanted.b), std::abs(drawn.a - wanted.a)});
        EXPECT_LE(off, 2) << "blending " << static_cast<int>(test.blend) << ": " << int(drawn.r) << ' ' << int(drawn.g)
                          << ' ' << int(drawn.b) << ' ' << int(drawn.a);
    }
}

// The bloom's bright pass (blurred along the rows as well) and its blur along the columns are one program, told apart
// by the last of its colour values.
TEST_F(DeviceTest, TheBloomProgramPicksOutWhatIsBrightOrBlursByItsColour) {
    const TexturePtr grey = Texture::fromPixels(Bitmap({8, 8}, Rgba{128, 128, 128, 255}));
    Device device;
    device.setState(Blend::Off, Depth::Off);
    const auto bloom = [&](Vec4 values) {
        TexturePtr target;
        sizedTarget(target, {8, 8}).drawInto(false);
        const Program& program = device.use(Source::Screen, kBloom);
        device.bind(Slot::Main, grey, Sampling::Unscaled);
        program.set(Uniform::Step, Vec2(1.f / 8));
        program.set(Uniform::Color, values);
        device.drawCover();
        return DeviceTexture::of(*target).read().at(4, 4).g;
    };
    // Half grey over a threshold of a quarter keeps a third of itself; blurred, an even picture stays as it was.
    EXPECT_NEAR(bloom({0.25f, 0, 0, 0}), 42, 2);
    EXPECT_NEAR(bloom({0.25f, 0, 0, 1}), 128, 1);
}

// The bright pass blurs along the rows as the blur's own taps would have from a picture of what is bright, so it must
// weigh the right neighbours, and at the edges take the edge texel for those beyond it.
TEST_F(DeviceTest, TheBloomsBrightPassBlursAlongTheRowsAsTheBlurWouldHave) {
    constexpr int kColumns = 16;
    constexpr int kShrink = 4;
    // White under bloom texels 0 and 9, black elsewhere and in the picture's first column, which texel 0 only half
    // reads: the picture's own edge is not what lies beyond the bloom's.
    Bitmap pixels({kColumns * kShrink, 2 * kShrink}, Rgba{0, 0, 0, 255});
    for (int y = 0; y < pixels.size.height; ++y) {
        for (int x = 1; x < pixels.size.width; ++x) {
            if (x / kShrink == 0 || x / kShrink == 9) pixels.at(x, y) = Rgba{255, 255, 255, 255};
        }
    }
    const TexturePtr picture = Texture::fromPixels(pixels);
    Device device;
    device.setState(Blend::Off, Depth::Off);
    TexturePtr target;
    sizedTarget(target, {kColumns, 2}).drawInto(false);
    const Program& program = device.use(Source::Screen, kBloom);
    device.bind(Slot::Main, picture, Sampling::Unscaled);
    program.set(Uniform::Step, Vec2(1.f / kColumns, 1.f / 2) / 4.f);
    constexpr float kThreshold = 0.25f;
    program.set(Uniform::Color, Vec4(kThreshold, 0, 0, 0));
    device.drawCover();
    const Bitmap drawn = DeviceTexture::of(*target).read();

    const auto brightOf = [&](float grey) {
        return grey * std::clamp((grey - kThreshold) / (1.02f - kThreshold), 0.f, 1.f);
    };
    const auto bright = [&](int column) {
        column = std::clamp(column, 0, kColumns - 1);
        // Texel 0's taps read half of the black column and all white.
        return column == 0 ? brightOf(0.75f) : column == 9 ? brightOf(1) : 0.f;
    };
    for (int x = 0; x < kColumns; ++x) {
        const float expected = 0.31f * (0.6f * bright(x) + 0.7f * (bright(x - 1) + bright(x + 1))) +
                               0.095f * (bright(x - 3) + bright(x - 2) + bright(x + 2) + bright(x + 3));
        EXPECT_NEAR(drawn.at(x, 0).g, expected * 255, 2) << "column " << x;
    }
}

// After a frame that made programs the driver lets go of its compiler, which it must build again for the next one.
TEST_F(DeviceTest, MakesAndDrawsProgramsAfterLettingGoOfTheCompiler) {
    Device device;
    device.setView({});
    device.setState(Blend::Off, Depth::Off);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    const auto drawn = [&](Source source, Vec4 color) {
        TexturePtr target;
        sizedTarget(target, {4, 4}).drawInto(false);
        const Program& program = device.use(source);
        device.bind(Slot::Main, nullptr, Sampling::Tiled);
        program.set(Uniform::Model, Mat4(1));
        program.set(Uniform::UvTransform, Vec4(1, 1, 0, 0));
        program.set(Uniform::Color, color);
        device.drawCover();
        return DeviceTexture::of(*target).read().at(2, 2);
    };
    EXPECT_EQ(drawn(Source::Caster, {1, 0, 0, 1}).r, 255);
    device.releaseCompilerIfUsed();
    device.releaseCompilerIfUsed();
    const Rgba unlit = drawn(Source::Unlit, {0, 1, 0, 1});
    EXPECT_EQ(unlit.g, 255) << "made after the compiler was let go";
    EXPECT_EQ(unlit.r, 0);
    device.releaseCompilerIfUsed();
    EXPECT_EQ(drawn(Source::Caster, {0, 0, 1, 1}).b, 255) << "made before";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Where the picture's texels lie under the pixels, the finishing pass reads the texels around each pixel once and
// blends its smoothing and sharpening taps itself; it must draw what the filtered taps draw, up to rounding, edges of
// the picture included.
TEST_F(DeviceTest, TheFinishingPassDrawsTheSameFromTheTexelsAroundAsFromFilteredTaps) {
    constexpr PixelSize kSize{24, 16};
    Bitmap pixels(kSize);
    unsigned seed = 7;
    for (int y = 0; y < kSize.height; ++y) {
        for (int x = 0; x < kSize.width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = static_cast<int>(seed >> 16 & 31);
            // A slanted edge between dark and bright, with grain on both sides.
            const bool bright = 2 * x + y > 28;
            pixels.at(x, y) = {static_cast<std::uint8_t>((bright ? 200 : 40) + grain),
                               static_cast<std::uint8_t>((bright ? 180 : 60) + grain),
                               static_cast<std::uint8_t>(90 + grain * 3)};
        }
    }
    const TexturePtr picture = Texture::fromPixels(pixels);
    Device device;
    device.setState(Blend::Off, Depth::Off);
    const auto finish = [&](unsigned options) {
        TexturePtr target;
        sizedTarget(target, kSize).drawInto(false);
        const Program& program = device.use(Source::Screen, options);
        device.bind(Slot::Main, picture, Sampling::Unscaled);
        device.bind(Slot::Light, nullptr, Sampling::Unscaled);
        program.set(Uniform::Step, 1.f / kSize.vec());
        program.set(Uniform::Color, Vec4(0, 0.6f, 0, 0));
        device.drawCover();
        return DeviceTexture::of(*target).read();
    };
    const Bitmap filtered = finish(kEnhance);
    const Bitmap around = finish(kEnhance | kAligned);
    ASSERT_EQ(around.size, kSize);
    int worst = 0, changed = 0, offByMore = 0;
    for (std::size_t i = 0; i < around.pixels.size(); ++i) {
        const Rgba a = around.pixels[i], b = filtered.pixels[i], was = pixels.pixels[i];
        const int off = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        worst = std::max(worst, off);
        offByMore += off > 1;
        changed += a.r != was.r || a.g != was.g || a.b != was.b;
    }
    // The filtered taps are rounded to whole levels, and the choice between smoothing and sharpening enlarges that
    // near an edge; a tap blended wrongly is off by 14 levels and more.
    EXPECT_LE(worst, 6);
    EXPECT_LE(offByMore, static_cast<int>(around.pixels.size()) / 8);
    EXPECT_GT(changed, static_cast<int>(around.pixels.size()) / 2) << "the picture is smoothed and sharpened";
}

}  // namespace
}  // namespace qv::gl
