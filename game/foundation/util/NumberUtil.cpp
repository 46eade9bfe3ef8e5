/*
 * Converts texts to integers and prepares fractions for display. parseList wraps arrayToList and
 * turns its exception into an empty optional, while rate relies on roundToHundredths.
 */
#include "game/foundation/util/NumberUtil.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace qv {

std::vector<int> NumberUtil::arrayToList(std::span<const std::string> texts) {
    std::vector<int> numbers;
    for (const std::string& text : texts) {
        const std::optional<int> number = parseNumber<int>(text);
        if (!number) throw Error("\"{}\" is not an integer", text);
        numbers.push_back(*number);
    }
    return numbers;
}

std::optional<std::vector<int>> NumberUtil::parseList(std::string_view joined) {
    try {
        // Empty text is answered before splitting, so it never reaches the number check.
        return joined.empty() ? std::vector<int>{} : arrayToList(split(joined, '|'));
    } catch (const Error&) {
        return std::nullopt;
    }
}

float NumberUtil::roundToHundredths(float value) {
    // With the default rounding mode, 0.125 becomes 12.5, then 12, and returns 0.12.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100) / 100);
}

float NumberUtil::rate(int part, int whole, float scale, float fallback) {
    return whole > 0 ? roundToHundredths(static_cast<float>(part) / static_cast<float>(whole) * scale) : fallback;
}

std::string NumberUtil::toText(float value) {
    // Seven significant digits hide float noise, so 0.1f prints as "0.1".
    return fmt::format("{:.7g}", value);
}

}  // namespace qv
