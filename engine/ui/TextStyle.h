#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace qv::ui {

/// `Title` has capitals only.
enum class Face { Body, Bold, Title };
enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

std::vector<std::pair<std::string_view, Face>> fieldNames(Face);
std::vector<std::pair<std::string_view, Align>> fieldNames(Align);

/// How a text is set inside a rectangle.
struct TextStyle {
    Face font = Face::Body;
    float fontSize = 20;
    Color color = kWhite;
    Align align = Align::Center;
    /// Obeys <color=#rrggbb> and </color>. Pass whatever others wrote through `literal` before adding it to such a
    /// text.
    bool rich = false;
    bool caps = false;
    bool wrap = false;
    /// A text that is too large for its rectangle gets smaller, down to half its size, and is then cut short.
    bool shrink = true;
    /// Between characters, in shares of the font size.
    float spacing = 0;
    float lineHeight = 1.2f;
    Color outline = kClear;
    Color shadow = kClear;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace qv::ui
