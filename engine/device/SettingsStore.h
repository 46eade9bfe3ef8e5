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
/// Each write is kept at once, so a kill at any moment leaves the old value or the new; a `Batch` does the same for
/// several writes together. Reads cost a map lookup.
/// A value of another type, or outside the range asked for, reads as absent; but an integer serves as a decimal.
class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;

    /// Makes the writes of its life one: a kill at any moment leaves all of them or none. Batches nest, and the
    /// outermost one keeps what they wrote when it ends.
    class Batch {
    public:
        explicit Batch(SettingsStore& store);
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();

    private:
        SettingsStore& store_;
    };

    /// An empty path keeps nothing beyond the run. A damaged file is set aside, and the store starts from the copy
    /// that was last opened whole, or empty without one; a file that cannot be written throws std::runtime_error.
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
    /// Leaves no trace of the value in the file, its journal or its copy.
    void erase(std::string_view key);

private:
    /// False when the file is damaged.
    bool open(const std::filesystem::path& file);
    void readAll();
    void begin();
    void end();
    /// Refreshes the copy that a damaged file falls back to.
    void keepCopy();

    std::filesystem::path file_;
    std::unique_ptr<Database> database_;
    std::map<std::string, Value, std::less<>> values_;
    int batchDepth_ = 0;
    bool inTransaction_ = false;
    /// An erase in a batch leaves traces until the batch ends.
    bool hasTraces_ = false;
};

}  // namespace qv
