#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv::bake {

/// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> loadFile(const std::filesystem::path& file);

/// Creates the folders too. A reader sees the old bytes or the new, never a part.
void saveFile(const std::filesystem::path& file, std::string_view bytes);

/// A name for these bytes, in 32 hexadecimal digits.
std::string digestOf(std::string_view bytes);

/// Keeps every other thread and process that asks for the same file waiting while it lives.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int descriptor_;
};

}  // namespace qv::bake
