#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qv {

class Database;

/// The device's store of integers, decimals and texts by key; reach it through Device::settings().
/// Each write is kept at once, so a kill at any moment leaves the old value or the new. Reads cost a map lookup.
/// A value of another type, or outside the range asked for, reads as absent; but an integer serves as a decimal.
class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;

    /// An empty path keeps nothing beyond the run. A damaged file is set aside and the store starts empty; a file that
    /// cannot be written throws std::runtime_error.
    explicit SettingsStore(const std::filesystem::path& file = {});
    ~SettingsStore();

    bool has(std::string_view key) const { return find(key) != nullptr; }
    const Value* find(std::string_view key) const;
    std::optional<int> getInt(std::string_view key) const;
    std::optional<int> getInt(std::string_view key, int min, int max) const;
    std::optional<float> getFloat(std::string_view key, float min, float max) const;
    std::optional<std::string> getText(std::string_view key) const;

    /// Returns false, logs why and keeps the old value when the write fails.
    bool set(std::string_view key, Value value);
    void erase(std::string_view key);

private:
    void open(const std::filesystem::path& file);

    std::unique_ptr<Database> database_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace qv
