#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include <array>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/core/Log.h"

#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

/// Fontconfig loses a few bytes of its own while it reads the system's configuration, which is nothing of ours to
/// free. It is built without frame pointers, so the leak checker of a sanitized build sees no caller of its
/// allocations and is told to pass over the library as a whole.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name that the leak checker asks for
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace qv::ui {

/// One opened font file, as one of the faces uses it.
struct Typeface {
    FT_Face face = nullptr;
    /// A regular font that stands in for a bold one is thickened.
    bool thickened = false;
};

namespace {

/// As fontconfig patterns, in the order of `Face`.
constexpr std::array kPatterns = {"Roboto Condensed,WenQuanYi Micro Hei:weight=80",
                                  "Roboto Condensed,WenQuanYi Micro Hei:weight=200",
                                  "Bebas Neue,Roboto Condensed,WenQuanYi Micro Hei:weight=200"};
/// In shares of the font size.
constexpr float kThickening = 0.025f;
constexpr float kMissingAdvance = 0.4f;

/// The installed fonts in the order that one face prefers them; each is opened when a character first needs it.
class FontChain {
public:
    FontChain(FT_Library library, const char* patternText) : library_(library) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText));
        FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight_);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result{};
        fonts_.reset(FcFontSort(nullptr, pattern, FcTrue, nullptr, &result));
        FcPatternDestroy(pattern);
    }

    const Glyph& glyph(char32_t character) {
        const auto [entry, isNew] = glyphs_.try_emplace(character);
        if (isNew) entry->second = find(character);
        return entry->second;
    }

private:
    Glyph find(char32_t character) {
        for (int i = 0; fonts_ && i < fonts_->nfont; ++i) {
            FcCharSet* characters = nullptr;
            FcPatternGetCharSet(fonts_->fonts[i], FC_CHARSET, 0, &characters);
            if (!characters || !FcCharSetHasChar(characters, character)) continue;
            Typeface& typeface = open(fonts_->fonts[i]);
            if (!typeface.face || !FT_IS_SCALABLE(typeface.face)) continue;
            const unsigned index = FT_Get_Char_Index(typeface.face, character);
            FT_Fixed advance = 0;
            FT_Get_Advance(typeface.face, index, FT_LOAD_NO_SCALE, &advance);
            return {&typeface, index, static_cast<float>(advance) / typeface.face->units_per_EM};
        }
        return {.advance = kMissingAdvance};
    }

    Typeface& open(FcPattern* font) {
        const auto [entry, isNew] = typefaces_.try_emplace(font);
        FcChar8* file = nullptr;
        if (isNew && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
            int index = 0;
            int weight = weight_;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
            FT_New_Face(library_, reinterpret_cast<const char*>(file), index, &entry->second.face);
            entry->second.thickened = weight_ >= FC_WEIGHT_BOLD && weight < FC_WEIGHT_DEMIBOLD;
        }
        return entry->second;
    }

    FT_Library library_;
    int weight_ = FC_WEIGHT_REGULAR;
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts_{nullptr, &FcFontSetDestroy};
    std::map<FcPattern*, Typeface> typefaces_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

FT_Library startFreeType() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw Error("FreeType could not be started");
    return library;
}

}  // namespace

const Glyph& font::glyph(Face face, char32_t character) {
    static const FT_Library library = startFreeType();
    static std::map<Face, FontChain> chains;
    return chains.try_emplace(face, library, kPatterns[static_cast<int>(face)]).first->second.glyph(character);
}

GlyphBitmap font::render(const Glyph& glyph, int pixelSize) {
    if (!glyph.typeface) return {};
    const FT_Face face = glyph.typeface->face;
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return {};
    const FT_GlyphSlot slot = face->glyph;
    if (glyph.typeface->thickened) FT_Outline_Embolden(&slot->outline, std::lround(pixelSize * kThickening * 64));
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return {};

    GlyphBitmap bitmap{{slot->bitmap.width, slot->bitmap.rows}, {slot->bitmap_left, -slot->bitmap_top}, {}};
    for (int y = 0; y < bitmap.size.y; ++y) {
        const std::uint8_t* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), row, row + bitmap.size.x);
    }
    return bitmap;
}

}  // namespace qv::ui
