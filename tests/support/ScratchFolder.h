#pragma once

#include <filesystem>
#include <string_view>

namespace qv {

/// A new, empty folder that goes with this object.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& path() const { return path_; }
    /// Makes the folders on the way, and returns the file's whole path.
    std::filesystem::path write(const std::filesystem::path& file, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

}  // namespace qv
