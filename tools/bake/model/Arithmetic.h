#pragma once

#include <optional>
#include <string_view>

namespace qv::bake {

/// The value of numbers joined by + - * / and brackets; none for any other text.
std::optional<double> evaluateArithmetic(std::string_view text);

}  // namespace qv::bake
