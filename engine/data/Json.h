#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/data/Record.h"

namespace qv {

/// The strings, numbers and flags of a JSON object, each as its text. Nothing when the text is anything else.
std::optional<Record> parseJsonObject(std::string_view text);

/// The same for an array of objects.
std::optional<std::vector<Record>> parseJsonArray(std::string_view text);

}  // namespace qv
