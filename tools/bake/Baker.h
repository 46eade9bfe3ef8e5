#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qv::bake {

class Job;

/// Turns one kind of art source into standard files.
///
/// Every YAML file under `sources` is one job. Files in a folder named "library" are not: they hold what jobs share.
struct Baker {
    /// Folder under the content folder, such as "art/sounds".
    std::string_view sources;
    /// Folder under the baked folder that mirrors it, such as "Audio".
    std::string_view outputs;
    /// Raise it when code outside the baker's own folders comes to give other bytes from the same sources: results are
    /// cached under it and under `code`.
    int version = 1;
    /// A job may read what the bakers of earlier stages wrote.
    int stage = 0;
    /// Runs on any thread, beside other jobs, and throws when a source is wrong.
    void (*bake)(Job& job) = nullptr;
    /// A digest of the baker's own code, which changes with it.
    std::string code;
};

/// The bakers of this game's content.
std::span<const Baker> allBakers();

}  // namespace qv::bake
