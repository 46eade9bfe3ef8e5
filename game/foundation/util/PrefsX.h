#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// Arrays in the settings store: integers joined by "|", texts by line breaks. An empty array is never stored, and a
/// key that is absent or malformed reads as an empty one.
class PrefsX {
public:
    static bool SetIntArray(std::string_view key, const std::vector<int>& values);
    static std::vector<int> GetIntArray(std::string_view key);
    static bool SetStringArray(std::string_view key, const std::vector<std::string>& values);
    static std::vector<std::string> GetStringArray(std::string_view key);
};

}  // namespace qv
