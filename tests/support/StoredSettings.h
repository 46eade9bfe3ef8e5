#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qv {

/// Every key and value in the settings of a data folder, as "key=value" in the order of the keys, read from the file.
std::vector<std::string> storedSettings(const std::filesystem::path& folder);

}  // namespace qv
