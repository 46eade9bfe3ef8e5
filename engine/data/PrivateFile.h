#pragma once

#include <filesystem>
#include <string_view>

namespace qv {

/// Replaces a file by one that only the user can read. A kill at any moment leaves the old content or the new.
/// A failure is an `Error`.
void writePrivateFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace qv
