/*
 * Splits, joins, trims and replaces text bytewise, and converts between UTF-8 and code points.
 * Decoding and encoding share `kSmallest` and `isCharacter`, so both put U+FFFD in place of
 * surrogates and values past U+10FFFF.
 */
#include "engine/core/Text.h"

#include <bit>

namespace qv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
/// The smallest character that needs a sequence of each length.
constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};

bool isCharacter(char32_t code) {
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// Takes at least one byte off the front, so decoding always ends. `text` must not be empty.
char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacement;

    // Masks off the length bits. For E2 82 AC the length is 3 and `code` goes 0x2, 0x82, 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The offending byte stays in `text` and starts the next character: C3 followed by "A"
        // gives U+FFFD and then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // Refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes require.
    return code >= kSmallest[length] && isCharacter(code) ? code : kReplacement;
}

}  // namespace

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (;;) {
        const std::size_t end = text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        if (end == text.npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::string join(std::span<const std::string> pieces, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text += separator;
        text += pieces[i];
    }
    return text;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string replaced(std::string_view text, std::string_view what, std::string_view with) {
    std::string result;
    // An empty `what` changes nothing. Inserted text is not searched again: "aaa" with "aa"
    // replaced by "a" gives "aa".
    for (std::size_t at; !what.empty() && (at = text.find(what)) != text.npos; text.remove_prefix(at + what.size())) {
        result.append(text.substr(0, at)).append(with);
    }
    return result.append(text);
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += takeCharacter(text);
    return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
    std::string text;
    for (char32_t code : characters) {
        if (!isCharacter(code)) code = kReplacement;
        int length = 4;
        while (code < kSmallest[length]) --length;
        // The cast keeps the low byte: for length 3, 0xFF00 >> 3 is 0x1FE0, which leaves the lead
        // bits E0.
        text += static_cast<char>(length == 1 ? code : 0xFF00 >> length | code >> 6 * (length - 1));
        for (int i = length - 2; i >= 0; --i) text += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
    }
    return text;
}

}  // namespace qv
