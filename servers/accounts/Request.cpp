/*
 * Checks the numbers and texts of a request's form and throws a Refusal for an unfit one, which is
 * later rendered as a JSON error body with the refusal's status.
 */
#include "servers/accounts/Request.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Text.h"

namespace qv::accounts {
namespace {

constexpr std::size_t kLongestCredential = 128;

bool isPrintableCharacter(char32_t character) {
    const bool isControl = character < 0x20 || (character >= 0x7f && character < 0xa0);
    const bool isSurrogate = character >= 0xd800 && character < 0xe000;
    // U+FFFD is what decoders commonly put in place of broken bytes, so a text that holds it is
    // turned down as well.
    return !isControl && !isSurrogate && character != 0xfffd && character <= 0x10ffff;
}

}  // namespace

bool isPrintable(std::string_view text, std::size_t maxLength) {
    const std::u32string characters = decodeUtf8(text);
    // The text must survive decoding and encoding unchanged, so a malformed sequence fails even if
    // it decoded to printable characters. The length counts characters, not bytes.
    return !characters.empty() && characters.size() <= maxLength &&
           std::ranges::all_of(characters, isPrintableCharacter) && encodeUtf8(characters) == text;
}

int Request::amount(std::string_view field, int max) const {
    const int value = form.integer(field);
    if (value < 0 || value > max) throw Refusal(Status::BadRequest, fmt::format("{} is out of range", field));
    return value;
}

const std::string& Request::credential(std::string_view field) const {
    const std::string& text = form.text(field);
    if (!isPrintable(text, kLongestCredential)) throw Refusal(Status::BadRequest, fmt::format("{} is unfit", field));
    return text;
}

Response Response::refusing(const Refusal& refusal) {
    // The reasons are our own words, in which only quotes need escaping.
    const std::string reason = replaced(refusal.what(), "\"", "\\\"");
    return {.body = fmt::format(R"({{"stat":"error","error":"{}"}})", reason), .status = refusal.status};
}

}  // namespace qv::accounts
