#pragma once

#include <map>

#include "engine/assets/Texture.h"
#include "engine/ui/Font.h"

namespace qv::ui {

/// Keeps the pictures of glyphs, each drawn once for each pixel size, on the shelves of one texture. The texture starts
/// a few shelves high and is copied into one twice as high when they are full; at its largest, it starts over on a
/// new one. Whatever has already been handed out stays good: it holds the texture that it was found in.
class GlyphAtlas {
public:
    struct Entry {
        /// Null for a glyph that shows nothing.
        TexturePtr texture;
        /// In pixels from the pen, and in the texture's coordinates.
        Rect pixels;
        Rect uv;
    };

    Entry find(const Glyph& glyph, int pixelSize);

private:
    Entry add(const GlyphBitmap& bitmap);
    void grow();

    std::map<std::pair<const Glyph*, int>, Entry> entries_;
    TexturePtr texture_;
    glm::ivec2 cursor_{0};
    int shelfHeight_ = 0;
};

}  // namespace qv::ui
