#pragma once

#include <map>
#include <string>

namespace qv::bake {

/// What one run of a job read and wrote, as digests by name.
struct Record {
    /// Stands for the job and its baker's version and code.
    std::string key;
    std::map<std::string, std::string> inputs;
    std::map<std::string, std::string> outputs;

    /// Lines that make no sense are skipped.
    static Record parse(const std::string& text);
    std::string text() const;
};

}  // namespace qv::bake
