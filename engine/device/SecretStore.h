#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qv {

/// Keeps passwords out of the settings store; reach it through Device::secrets().
/// A secret goes to the desktop's keyring. Without one it goes to a file that only the user can read, encrypted with a
/// key made for this installation. Secrets belong to their data folder: two folders never see each other's.
class SecretStore {
public:
    /// An empty path keeps nothing.
    explicit SecretStore(std::filesystem::path dataFolder = {}) : folder_(std::move(dataFolder)) {}

    /// Nothing when there is no such secret or its file is damaged.
    std::optional<std::string> get(const std::string& name) const;
    /// Returns false, and logs why, when the secret could not be kept.
    bool set(const std::string& name, const std::string& secret);

private:
    std::filesystem::path folder_;
};

}  // namespace qv
