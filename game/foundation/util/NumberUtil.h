#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// Lists of numbers from texts, and numbers as the views show them.
class NumberUtil {
public:
    /// A text that is not a decimal integer is an `Error`.
    static std::vector<int> arrayToList(std::span<const std::string> texts);
    /// Integers joined by "|"; none for an empty text, and nothing when a part is malformed.
    static std::optional<std::vector<int>> parseList(std::string_view joined);

    /// Halves go to the even digit.
    static float roundToHundredths(float value);
    /// `part / whole * scale` rounded to hundredths, or `fallback` when `whole` is not positive.
    static float rate(int part, int whole, float scale, float fallback);
    /// The shortest form, of at most seven digits: "2.5", "3".
    static std::string toText(float value);
};

}  // namespace qv
