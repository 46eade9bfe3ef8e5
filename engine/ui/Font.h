#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/TextStyle.h"

namespace qv::ui {

struct Typeface;

/// One character of one face. It lasts for the run.
struct Glyph {
    /// Null when no installed font has the character.
    Typeface* typeface = nullptr;
    unsigned index = 0;
    /// In shares of the font size.
    float advance = 0;
};

/// How much of each pixel a glyph covers, top row first.
struct GlyphBitmap {
    glm::ivec2 size{0};
    /// From the pen to the top left pixel, y down.
    glm::ivec2 offset{0};
    std::vector<std::uint8_t> coverage;
};

/// The system's fonts. A character that a face lacks comes from whichever installed font has it.
namespace font {

const Glyph& glyph(Face face, char32_t character);
GlyphBitmap render(const Glyph& glyph, int pixelSize);

}  // namespace font
}  // namespace qv::ui
