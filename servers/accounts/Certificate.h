#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qv::accounts {

/// The PEM files with which the server proves who it is.
struct Certificate {
    /// The pair in `folder`. When there is none, makes a self-signed one for this machine's loopback and for `names`
    /// (host names or IP addresses).
    static Certificate inFolder(const std::filesystem::path& folder, std::vector<std::string> names);

    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;
};

}  // namespace qv::accounts
