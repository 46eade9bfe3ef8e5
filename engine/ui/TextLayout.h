#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextStyle.h"

namespace qv::ui {

struct Glyph;

/// The text in a form that shows as it is written even inside a rich text.
std::string literal(std::string_view text);

/// A text broken into lines and placed in a rectangle. It does not depend on the screen's resolution.
struct TextLayout {
    struct Letter {
        char32_t character = 0;
        const Glyph* glyph = nullptr;
        /// Where its baseline starts, from the rectangle's top left corner with y down.
        Vec2 pen{0};
        /// Set by a colour tag.
        bool tagged = false;
        Color color = kWhite;
    };

    std::vector<Letter> letters;
    /// After shrinking.
    float fontSize = 0;
    Vec2 size{0};
    bool cutShort = false;

    static TextLayout of(std::string_view text, const TextStyle& style, Vec2 room);
    /// Its size when nothing confines it.
    static Vec2 measure(std::string_view text, TextStyle style);
};

}  // namespace qv::ui
