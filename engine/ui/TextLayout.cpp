/*
 * Turns UTF-8 text into glyphs with pen positions. `readLetters` decodes it, applies colour tags
 * and looks up glyphs, `breakLines` cuts the letters into lines, and `place` puts them in the
 * rectangle. Up to `place`, lengths are shares of the font size, so shrinking only means breaking
 * the same letters again with more room. Lines are spans into one vector of letters, which must
 * outlive them and not be resized.
 */
#include "engine/ui/TextLayout.h"

#include <charconv>
#include <span>

#include "engine/core/Text.h"
#include "engine/ui/Font.h"

namespace qv::ui {

namespace {

using Letter = TextLayout::Letter;

/// Takes no room, and keeps a "<" before it from opening a tag.
constexpr char32_t kTagBreaker = U'\u200b';
constexpr float kSmallestShare = 0.5f;
// Thirteen steps lead to 0.513 of the size; a fourteenth would fall to 0.488, below the smallest
// share, so the text is cut instead.
constexpr float kShrinkStep = 0.95f;
/// The height of a capital, in shares of the font size: lines are centred on their capitals.
constexpr float kCapHeight = 0.71f;
/// Rounding must not make a text too large for a rectangle of its own measured size.
constexpr float kSlack = 0.01f;

/// "#rrggbb" or "#rrggbbaa", in quotes or not.
std::optional<Color> parseColor(std::u32string_view tagValue) {
    const std::string value = replaced(replaced(encodeUtf8(tagValue), "'", ""), "\"", "");
    // Eight digits at most, so the number fits into 32 bits.
    if (!value.starts_with('#') || (value.size() != 7 && value.size() != 9)) return std::nullopt;
    unsigned bits = 0;
    const char* end = value.data() + value.size();
    // Parsing must reach the end: "#12g456" stops at the g and is refused.
    if (std::from_chars(value.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // "#ff000080" splits into ff0000 and an alpha of 128 / 255.
    return value.size() == 7 ? Color::hex(bits) : Color::hex(bits >> 8, (bits & 255) / 255.f);
}

/// Applies the tag that `rest` starts with and returns its length, or 0 when it starts with none.
std::size_t takeTag(std::u32string_view rest, std::vector<Color>& colors) {
    constexpr std::u32string_view kOpen = U"<color=";
    constexpr std::u32string_view kClose = U"</color>";
    // A closing tag with no colour open is not taken, so it shows as plain text.
    if (rest.starts_with(kClose) && !colors.empty()) {
        colors.pop_back();
        return kClose.size();
    }
    if (!rest.starts_with(kOpen)) return 0;
    const std::size_t end = rest.find(U'>');
    const auto color = end == rest.npos ? std::nullopt : parseColor(rest.substr(kOpen.size(), end - kOpen.size()));
    // An unfinished tag or an unreadable colour, such as "<color=red>", also stays in the text as
    // typed.
    if (!color) return 0;
    // Colours stack up, so closing an inner tag brings back the outer colour.
    colors.push_back(*color);
    return end + 1;
}

char32_t toCapital(char32_t c) {
    // In these ranges a capital lies 32 below its small letter. The division sign sits among them
    // and would turn into a multiplication sign; the letters handled below have other distances.
    const bool latin = (c >= U'a' && c <= U'z') || (c >= U'à' && c <= U'þ' && c != U'÷');
    if (latin || (c >= U'а' && c <= U'я')) return c - 32;
    return c == U'ё' ? U'Ё' : c == U'œ' ? U'Œ' : c;
}

std::vector<Letter> readLetters(std::string_view text, const TextStyle& style) {
    const std::u32string characters = decodeUtf8(text);
    std::vector<Letter> letters;
    std::vector<Color> colors;
    for (std::u32string_view rest = characters; !rest.empty();) {
        const std::size_t tag = style.rich ? takeTag(rest, colors) : 0;
        const char32_t character = style.caps ? toCapital(rest.front()) : rest.front();
        // Drops the whole tag or a single character, so the loop moves on either way.
        rest.remove_prefix(std::max<std::size_t>(tag, 1));
        // A line break stays as a letter, because `firstLineLength` looks for it; tabs and other
        // control characters vanish.
        if (tag > 0 || character == kTagBreaker || (character < U' ' && character != U'\n')) continue;
        const Glyph& glyph = font::glyph(style.font, character == U'\n' ? U' ' : character);
        letters.push_back({character, &glyph, {}, !colors.empty(), colors.empty() ? kWhite : colors.back()});
    }
    return letters;
}

/// Chinese and Japanese break between any two characters, but not before closing punctuation.
bool mayBreakBetween(char32_t before, char32_t after) {
    const auto isIdeographic = [](char32_t c) { return (c >= 0x3000 && c <= 0x9fff) || (c >= 0xff00 && c <= 0xffef); };
    // Comes first, so that it outweighs the rules below, even after a space.
    if (std::u32string_view(U"。、，．！？：；）」』ー!?:;").find(after) != std::u32string_view::npos) return false;
    return before == U' ' || before == U'-' || isIdeographic(before) || isIdeographic(after);
}

/// Lengths are in shares of the font size.
struct Line {
    std::span<Letter> letters;
    float width = 0;
};

float advanceOf(const Letter& letter, const TextStyle& style) {
    return letter.glyph->advance + style.spacing;
}

Line makeLine(std::span<Letter> letters, const TextStyle& style) {
    // Starts at minus one spacing, as spacing belongs between letters only: three advances of 0.5
    // with spacing 0.1 make -0.1 + 3 * 0.6 = 1.7.
    Line line{letters, letters.empty() ? 0 : -style.spacing};
    for (const Letter& letter : letters) line.width += advanceOf(letter, style);
    return line;
}

/// How many letters the first line takes, and how many after them (a line break, a space) belong to no line.
std::pair<std::size_t, std::size_t> firstLineLength(std::span<Letter> letters, const TextStyle& style, float room) {
    float width = -style.spacing;
    std::size_t lastBreak = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (letters[i].character == U'\n') return {i, 1};
        if (i > 0 && mayBreakBetween(letters[i - 1].character, letters[i].character)) lastBreak = i;
        width += advanceOf(letters[i], style);
        // The first letter is accepted however narrow the room, so a line takes something and
        // `breakLines` comes to an end. A space may hang over the edge.
        if (!style.wrap || i == 0 || width <= room || letters[i].character == U' ') continue;
        // A word with no place to break is split before the letter that went over.
        const std::size_t end = lastBreak > 0 ? lastBreak : i;
        // With advances of 1 and room for 4, "ab cd" overflows at the d. The last break is 3 and a
        // space precedes it, so the line takes 2 letters and skips 1.
        const std::size_t spaces = letters[end - 1].character == U' ' ? 1 : 0;
        return {end - spaces, spaces};
    }
    return {letters.size(), 0};
}

std::vector<Line> breakLines(std::span<Letter> letters, const TextStyle& style, float room) {
    std::vector<Line> lines;
    // An empty text gives no lines, and a line break at the very end adds none.
    while (!letters.empty()) {
        const auto [length, skipped] = firstLineLength(letters, style, room);
        lines.push_back(makeLine(letters.first(length), style));
        letters = letters.subspan(length + skipped);
    }
    return lines;
}

Vec2 sizeOf(const std::vector<Line>& lines, const TextStyle& style) {
    Vec2 size{0, lines.size() * style.lineHeight};
    for (const Line& line : lines) size.x = std::max(size.x, line.width);
    return size;
}

/// A single line is never too high: a tight box around it is common, and harmless.
bool fits(const std::vector<Line>& lines, const TextStyle& style, Vec2 room) {
    const Vec2 size = sizeOf(lines, style);
    return size.x <= room.x + kSlack && (lines.size() <= 1 || size.y <= room.y + kSlack);
}

// Replaces the last letter and drops letters until the line fits; if not even the ellipsis does,
// none remain. It overwrites the shared letters, so the text cannot be broken into lines again
// afterwards.
void endWithEllipsis(Line& line, const TextStyle& style, float room) {
    const Glyph& ellipsis = font::glyph(style.font, U'…');
    while (!line.letters.empty()) {
        line.letters.back().character = U'…';
        line.letters.back().glyph = &ellipsis;
        line = makeLine(line.letters, style);
        if (line.width <= room) return;
        line.letters = line.letters.first(line.letters.size() - 1);
    }
}

void cutToFit(std::vector<Line>& lines, const TextStyle& style, Vec2 room) {
    // At least one line stays, however low the room. A height of 3.9 with lines of 1.2 fits 3.
    const std::size_t fitting = std::max(1, static_cast<int>(room.y / style.lineHeight));
    if (lines.size() > fitting) {
        lines.resize(fitting);
        endWithEllipsis(lines.back(), style, room.x);
    }
    for (Line& line : lines) {
        if (line.width > room.x) endWithEllipsis(line, style, room.x);
    }
}

void place(TextLayout& layout, const std::vector<Line>& lines, const TextStyle& style, Vec2 room) {
    const int cell = static_cast<int>(style.align);
    // Relies on `Align` counting row by row through a grid of three by three: cell 5 gives 1
    // across and 0.5 down.
    const Vec2 alignment = Vec2(cell % 3, cell / 3) / 2.f;
    layout.size = sizeOf(lines, style) * layout.fontSize;
    // The pen is on the baseline, with y growing downwards. A line height of 1.2 puts it 0.955
    // below the top, which leaves 0.245 above and below a capital of 0.71.
    Vec2 pen{0, (room.y - layout.size.y) * alignment.y + (style.lineHeight + kCapHeight) / 2 * layout.fontSize};
    for (const Line& line : lines) {
        pen.x = (room.x - line.width * layout.fontSize) * alignment.x;
        for (const Letter& letter : line.letters) {
            layout.letters.emplace_back(letter).pen = pen;
            pen.x += advanceOf(letter, style) * layout.fontSize;
        }
        pen.y += style.lineHeight * layout.fontSize;
    }
}

}  // namespace

// The inserted character stops `takeTag` from matching, and `readLetters` drops it, so the text
// shows as it was given.
std::string literal(std::string_view text) {
    return replaced(text, "<", encodeUtf8(std::u32string{U'<', kTagBreaker}));
}

TextLayout TextLayout::of(std::string_view text, const TextStyle& style, Vec2 room) {
    std::vector<Letter> letters = readLetters(text, style);
    TextLayout layout;
    layout.fontSize = style.fontSize;
    std::vector<Line> lines = breakLines(letters, style, room.x / layout.fontSize + kSlack);
    // Without `shrink` the text keeps its size and may run over the rectangle.
    while (style.shrink && !fits(lines, style, room / layout.fontSize)) {
        if (layout.fontSize * kShrinkStep <= style.fontSize * kSmallestShare) {
            cutToFit(lines, style, room / layout.fontSize);
            layout.cutShort = true;
            break;
        }
        // The letters stay as they are; a smaller size makes the room larger in shares, so more of
        // them fit on a line.
        layout.fontSize *= kShrinkStep;
        lines = breakLines(letters, style, room.x / layout.fontSize + kSlack);
    }
    place(layout, lines, style, room);
    return layout;
}

// The style is a copy, so wrapping can be turned off here. Only line breaks in the text then end a
// line, which is why a room of 0 does no harm; the result is for the full font size.
Vec2 TextLayout::measure(std::string_view text, TextStyle style) {
    std::vector<Letter> letters = readLetters(text, style);
    style.wrap = false;
    return sizeOf(breakLines(letters, style, 0), style) * style.fontSize;
}

}  // namespace qv::ui
