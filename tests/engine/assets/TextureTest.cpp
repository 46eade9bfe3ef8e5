/*
 * Checks that reading pictures ahead of time never changes what decode returns. Pictures with a
 * known pattern are saved as PNG files, read through a Texture with or without decodeAhead, and
 * compared texel by texel with the pattern or with an earlier read. The cases vary the levels
 * asked for, the amount read ahead, a file that changes meanwhile and a picture that nobody takes.
 */
#include "engine/assets/Texture.h"

#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A picture of odd size, each texel different, so that a level made from the wrong texels shows.
Bitmap patterned(PixelSize size, int seed) {
    Bitmap picture(size);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // The casts wrap at 256. As 37 and 53 are odd, red and green run through all 256
            // values before they repeat, and the seed shifts both so that pictures of the same
            // size differ.
            picture.at(x, y) = {static_cast<std::uint8_t>(x * 37 + seed), static_cast<std::uint8_t>(y * 53 + seed),
                                static_cast<std::uint8_t>((x ^ y) * 11), 255};
        }
    }
    return picture;
}

class TextureTest : public EngineTest {
protected:
    TexturePtr fileOf(const Bitmap& picture, const std::string& name) {
        const std::filesystem::path file = scratch.path() / (name + ".png");
        picture.savePng(file);
        return Texture::fromFile(file);
    }

    static std::vector<PixelSize> sizesOf(const std::vector<Bitmap>& levels) {
        std::vector<PixelSize> sizes;
        for (const Bitmap& level : levels) sizes.push_back(level.size);
        return sizes;
    }
};

TEST_F(TextureTest, APictureReadAheadIsTheOneReadWhenAskedForWithTheLevelsAsked) {
    const TexturePtr texture = fileOf(patterned({5, 3}, 0), "Odd");
    const std::vector<Bitmap> withLevels = texture->decode(true);
    // Each side is halved and rounded down but stays at least 1, so 5 by 3 gives 2 by 1 and then 1
    // by 1.
    EXPECT_EQ(sizesOf(withLevels), (std::vector<PixelSize>{{5, 3}, {2, 1}, {1, 1}}));
    // The next level is the rounded mean of the four texels beneath each, the last row and column left out.
    const auto mean = [&](int x, int y) {
        // The + 2 before the division by 4 rounds to the nearest: for (0, 0) the reds are 0, 37, 0
        // and 37, and 76 / 4 gives 19 where plain division would give 18.
        const Bitmap& largest = withLevels[0];
        return (largest.at(x, y).r + largest.at(x + 1, y).r + largest.at(x, y + 1).r + largest.at(x + 1, y + 1).r + 2) /
               4;
    };
    EXPECT_EQ(withLevels[1].at(0, 0).r, mean(0, 0));
    EXPECT_EQ(withLevels[1].at(1, 0).r, mean(2, 0));

    const struct {
        bool aheadWithLevels;
        bool askedWithLevels;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& [ahead, asked] : cases) {
        texture->decodeAhead(ahead);
        const std::vector<Bitmap> levels = texture->decode(asked);
        // What counts is the levels asked for in decode, whatever was read ahead: all three, or
        // the largest alone.
        const std::vector<Bitmap> expected(withLevels.begin(), asked ? withLevels.end() : withLevels.begin() + 1);
        ASSERT_EQ(levels.size(), expected.size()) << ahead << asked;
        for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].pixels, expected[i].pixels) << i;
    }
}

TEST_F(TextureTest, ReadingAheadAcrossMoreThanItHoldsAtOnceGivesEveryPictureInAnyOrder) {
    // Together far more than the workers read ahead of the renderer, so that some wait for room and some are read
    // where they are asked for.
    std::vector<TexturePtr> textures;
    // Each picture takes about 2.5 MB for its largest level alone, so the twelve come to nearly 30
    // MB.
    for (int i = 0; i < 12; ++i) textures.push_back(fileOf(patterned({1024, 600}, i), fmt::format("Large{}", i)));
    for (const TexturePtr& texture : textures) texture->decodeAhead(true);
    // Asks in the reverse order, so the picture queued last is needed first. The seed in the
    // expected pattern shows whether one was taken for another.
    for (int i = 11; i >= 0; --i) {
        const std::vector<Bitmap> levels = textures[i]->decode(true);
        // The longer side decides the number of levels: 1024 is halved ten times to reach 1.
        EXPECT_EQ(levels.size(), 11u);
        EXPECT_EQ(levels[0].pixels, patterned({1024, 600}, i).pixels) << i;
    }
}

TEST_F(TextureTest, AFileThatNoLongerHasItsSizeReadsAsWhiteAheadAsOtherwise) {
    const TexturePtr texture = fileOf(patterned({4, 2}, 0), "Changing");
    // The texture was made while the file was 4 by 2, and that is the size it must still deliver
    // after the file has become 8 by 8.
    patterned({8, 8}, 0).savePng(texture->file());
    for (const bool ahead : {true, false}) {
        if (ahead) texture->decodeAhead(false);
        const std::vector<Bitmap> levels = texture->decode(false);
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].pixels, Bitmap({4, 2}, Rgba{}).pixels) << ahead;
    }
}

TEST_F(TextureTest, APictureNobodyTakesIsLetGoAndReadAgainWhenAskedFor) {
    const TexturePtr texture = fileOf(patterned({6, 6}, 3), "Untaken");
    texture->decodeAhead(true);
    // Lets many frames pass without a decode, so the picture read ahead lies unclaimed before it
    // is asked for again.
    step(200);
    texture->decodeAhead(true);
    EXPECT_EQ(texture->decode(true)[0].pixels, patterned({6, 6}, 3).pixels);
}

}  // namespace
}  // namespace qv
