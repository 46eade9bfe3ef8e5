/*
 * Resolves resource paths against an ordered list of folders, in which the first that has the file
 * wins. Source content comes before baked content, and `addFolder` puts its folder ahead of both,
 * so its files replace others of the same path. `list` instead merges what all the folders hold.
 */
#include "engine/core/Content.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace qv::content {
namespace fs = std::filesystem;
namespace {

std::vector<fs::path>& folders() {
    static std::vector<fs::path> searched{sourceFolder(), bakedFolder()};
    return searched;
}

// Joining an absolute path would discard the folder, and a zero byte would cut the name short in a
// system call. Two dots are refused anywhere, even in "a..b".
bool staysInside(std::string_view path) {
    return !path.starts_with('/') && path.find("..") == path.npos && path.find('\0') == path.npos;
}

}  // namespace

fs::path programFolder() {
    // Linux links this to the running program, so the result does not depend on the working
    // directory.
    static const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

fs::path sourceFolder() {
    return fs::weakly_canonical(programFolder() / "content");
}

fs::path bakedFolder() {
    return programFolder() / "baked";
}

void addFolder(const fs::path& folder) {
    folders().insert(folders().begin(), folder);
}

std::optional<fs::path> find(std::string_view path, std::string_view extension) {
    if (!staysInside(path)) return std::nullopt;
    for (const fs::path& folder : folders()) {
        const fs::path file = folder / std::string(path).append(extension);
        // With an error code, a file that cannot be examined counts as absent instead of throwing.
        if (std::error_code error; fs::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

fs::path require(std::string_view path, std::string_view extension) {
    const std::optional<fs::path> file = find(path, extension);
    if (!file) throw Error("the resource \"{}{}\" is missing", path, extension);
    return *file;
}

std::vector<std::string> list(std::string_view folder, std::string_view extension) {
    std::vector<std::string> paths;
    for (const fs::path& root : folders()) {
        // A root without this folder yields an empty walk.
        std::error_code absent;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder, absent)) {
            if (entry.path().extension() != extension) continue;
            // "Audio/UI/click.wav" under a root becomes "Audio/UI/click", the form that `find`
            // takes.
            paths.push_back(entry.path().lexically_relative(root).replace_extension().generic_string());
        }
    }
    std::ranges::sort(paths);
    // Only neighbours are compared, so the sort must come first.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

std::string readFile(const fs::path& file) {
    const std::ifstream stream(file, std::ios::binary);
    if (!stream) throw Error("cannot read {}: {}", file.string(), std::strerror(errno));
    std::ostringstream bytes;
    // An empty file sets the fail bit of `bytes`, but the result is still the right empty string.
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

}  // namespace qv::content
