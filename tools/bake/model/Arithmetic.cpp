/*
 * Evaluates a line of arithmetic by recursive descent. A sum is made of products and a product of
 * factors, which gives * and / their precedence; a factor is a number, a bracketed sum or a
 * negated factor. The methods all eat from the front of one shared view, so the order of their
 * calls is the order of the text.
 */
#include "tools/bake/model/Arithmetic.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qv::bake {
namespace {

/// Not-a-number stands for a syntax error, and spreads to the result by itself.
constexpr double kMalformed = std::numeric_limits<double>::quiet_NaN();

class Parser {
public:
    explicit Parser(std::string_view text) : rest_(text) {}

    double whole() {
        const double value = sum();
        // Text left over is an error, as in "1 2".
        return rest_.empty() ? value : kMalformed;
    }

private:
    double sum() {
        double value = product();
        while (const char sign = take("+-")) value += sign == '+' ? product() : -product();
        return value;
    }

    double product() {
        double value = factor();
        while (const char sign = take("*/")) value *= sign == '*' ? factor() : 1 / factor();
        return value;
    }

    double factor() {
        if (take("-")) return -factor();
        if (take("(")) {
            const double value = sum();
            return take(")") ? value : kMalformed;
        }
        double value = kMalformed;
        // On failure from_chars leaves value untouched, so it stays malformed.
        rest_.remove_prefix(std::from_chars(rest_.begin(), rest_.end(), value).ptr - rest_.begin());
        return value;
    }

    /// Consumes and returns the next sign if it is one of `signs`.
    char take(std::string_view signs) {
        while (rest_.starts_with(' ')) rest_.remove_prefix(1);
        if (rest_.empty() || signs.find(rest_.front()) == std::string_view::npos) return 0;
        const char sign = rest_.front();
        rest_.remove_prefix(1);
        return sign;
    }

    std::string_view rest_;
};

}  // namespace

std::optional<double> evaluateArithmetic(std::string_view text) {
    // Division by zero ends here too, as its infinite result is not finite.
    const double value = Parser(text).whole();
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace qv::bake
