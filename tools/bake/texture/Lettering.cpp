/*
 * Finds a font file with fontconfig and draws a line of text from it with FreeType. drawLettering
 * goes over the text twice: first to add up the width that the picture needs, then to stamp the
 * glyphs along one baseline. Both passes load letters through the same lambda, so measuring and
 * drawing agree.
 */
#include "tools/bake/texture/Lettering.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <stdexcept>

namespace qv::bake {
namespace {

// FreeType is given the size of the em, not of a capital: capitals 70.5 pixels high ask for an em
// of 100 pixels, which is 6400 units.
constexpr float kCapitalsPerEm = 0.705f;
constexpr float kUnitsPerPixel = 64;
constexpr int kMargin = 4;

std::string fontFile(const std::string& font) {
    using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(font.c_str())), FcPatternDestroy);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    const Pattern match(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
    FcChar8* file = nullptr;
    // The empty path makes FT_New_Face fail, and so drawLettering throws.
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(file);
}

void stamp(Picture& picture, const FT_Bitmap& glyph, int left, int top) {
    for (int row = 0; row < static_cast<int>(glyph.rows); ++row) {
        for (int column = 0; column < static_cast<int>(glyph.width); ++column) {
            const int x = left + column;
            const int y = top + row;
            if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) continue;
            // The larger alpha wins, so a glyph's empty corner can't erase a neighbour that it
            // overlaps.
            picture.at(x, y).a = std::max(picture.at(x, y).a, glyph.buffer[row * glyph.pitch + column] / 255.f);
        }
    }
}

}  // namespace

Picture drawLettering(const std::string& text, const std::string& font, float capitalHeight, float spacing) {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> owner(library, FT_Done_FreeType);
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile(font).c_str(), 0, &face) != 0) throw std::runtime_error("no font for " + font);
    FT_Set_Char_Size(face, 0, std::lround(capitalHeight / kCapitalsPerEm * kUnitsPerPixel), 0, 0);

    // A face has one glyph slot, which the next load overwrites: a letter must be stamped before
    // another is loaded.
    const auto loadLetter = [&](unsigned char letter) {
        FT_Load_Char(face, letter, FT_LOAD_RENDER | FT_LOAD_NO_HINTING);
        return face->glyph->advance.x / kUnitsPerPixel + spacing * capitalHeight;
    };
    // Starts one gap short, since a gap is added after the last letter too.
    float width = -spacing * capitalHeight;
    for (const char letter : text) width += loadLetter(letter);

    Picture picture(static_cast<int>(width) + 2 * kMargin, static_cast<int>(2 * capitalHeight) + 2 * kMargin);
    // Capitals of 100 pixels in a picture 208 high put the baseline at 154, so they fill rows 54
    // to 154.
    const int baseline = static_cast<int>((picture.height() + capitalHeight) / 2);
    float pen = kMargin;
    for (const char letter : text) {
        const float advance = loadLetter(letter);
        const FT_GlyphSlot glyph = face->glyph;
        stamp(picture, glyph->bitmap, static_cast<int>(pen) + glyph->bitmap_left, baseline - glyph->bitmap_top);
        pen += advance;
    }
    return picture;
}

}  // namespace qv::bake
