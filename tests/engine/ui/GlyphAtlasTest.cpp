/*
 * Fills a glyph atlas past its first texture height and checks, pixel by pixel, that entries from
 * before and after the growth show the right glyph. The expected pixels come from rendering the
 * glyph directly, the actual ones are cut out of the entry's own texture by its uv rectangle. One
 * entry has to be taken before the filling starts, because it must still be readable once the
 * atlas has moved on to a taller texture.
 */
#include "engine/ui/GlyphAtlas.h"

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

constexpr int kLarge = 96;

/// The opacities that an entry's rectangle covers in the texture that it holds, rim included.
std::vector<std::uint8_t> pictured(const GlyphAtlas::Entry& entry) {
    const Texture& texture = *entry.texture;
    // The uv rectangle holds fractions of the texture's size, so a product can land just under a
    // whole pixel; rounding recovers the 7 where a plain cast would cut 6.9999 to 6.
    const int left = static_cast<int>(std::lround(entry.uv.x * texture.width()));
    const int top = static_cast<int>(std::lround(entry.uv.y * texture.height()));
    const int width = static_cast<int>(std::lround(entry.uv.width * texture.width()));
    const int height = static_cast<int>(std::lround(entry.uv.height * texture.height()));
    std::vector<std::uint8_t> values;
    for (int y = top; y < top + height; ++y) {
        const auto row = texture.coverageValues().begin() + static_cast<std::ptrdiff_t>(y) * texture.width();
        values.insert(values.end(), row + left, row + left + width);
    }
    return values;
}

/// The glyph's own picture with a clear pixel around it, as the atlas keeps it.
std::vector<std::uint8_t> expected(const Glyph& glyph, int pixelSize) {
    const GlyphBitmap bitmap = font::render(glyph, pixelSize);
    const int width = bitmap.size.x + 2;
    // The zeros make the rim: a 3 by 2 bitmap gets 5 times 4 values, and its first pixel lands at
    // index 6.
    std::vector<std::uint8_t> values(static_cast<std::size_t>(width) * (bitmap.size.y + 2), 0);
    for (int y = 0; y < bitmap.size.y; ++y) {
        for (int x = 0; x < bitmap.size.x; ++x)
            values[(y + 1) * width + x + 1] = bitmap.coverage[y * bitmap.size.x + x];
    }
    return values;
}

TEST(GlyphAtlasTest, GrowsAsItFillsAndEveryEntryStillShowsItsGlyph) {
    GlyphAtlas atlas;
    const Glyph& first = font::glyph(Face::Body, U'A');
    const GlyphAtlas::Entry early = atlas.find(first, kLarge);
    ASSERT_TRUE(early.texture);
    const int firstHeight = early.texture->height();
    EXPECT_LT(firstHeight, 512) << "a few letters take a few shelves, not a sheet";

    std::vector<const Glyph*> glyphs;
    for (char32_t character = U'A'; character <= U'Z'; ++character)
        glyphs.push_back(&font::glyph(Face::Body, character));
    for (char32_t character = U'a'; character <= U'z'; ++character)
        glyphs.push_back(&font::glyph(Face::Bold, character));
    for (char32_t character = U'0'; character <= U'9'; ++character)
        glyphs.push_back(&font::glyph(Face::Title, character));
    for (const Glyph* glyph : glyphs) atlas.find(*glyph, kLarge);

    const GlyphAtlas::Entry again = atlas.find(first, kLarge);
    ASSERT_GT(again.texture->height(), firstHeight) << "the shelves overflowed, so the texture grew";
    EXPECT_NE(again.texture, early.texture);
    EXPECT_EQ(pictured(again), expected(first, kLarge)) << "moved with the growth";
    EXPECT_EQ(pictured(early), expected(first, kLarge)) << "one handed out before still holds its own texture";
    for (const Glyph* glyph : glyphs) {
        const GlyphAtlas::Entry entry = atlas.find(*glyph, kLarge);
        // An entry without a texture has no pixels to compare. The others were stored above, so
        // looking them up again must not lead to another texture.
        if (!entry.texture) continue;
        EXPECT_EQ(entry.texture, again.texture);
        EXPECT_EQ(pictured(entry), expected(*glyph, kLarge)) << "glyph " << glyph->index;
    }
}

}  // namespace
}  // namespace qv::ui
