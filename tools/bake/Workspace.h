#pragma once

#include <filesystem>
#include <string>

namespace qv::bake {

/// Where one run of the tool reads and writes, and how.
struct Workspace {
    std::filesystem::path content;
    std::filesystem::path baked;
    /// May be shared by any number of checkouts, also while they bake.
    std::filesystem::path cache;
    /// Quick, rough results, which the next ordinary bake replaces.
    bool draft = false;
    /// Runs every chosen job, and keeps the results out of the cache: for work on a baker itself.
    bool fresh = false;

    static std::string contentInput(const std::string& path) { return "content/" + path; }
    static std::string bakedInput(const std::string& path) { return "baked/" + path; }

    /// The file behind an input's name, which is the same in every checkout.
    std::filesystem::path inputFile(const std::string& input) const {
        const size_t slash = input.find('/');
        return (input.starts_with("baked/") ? baked : content) / input.substr(slash + 1);
    }
};

}  // namespace qv::bake
