#include "engine/device/SettingsStore.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Database.h"

namespace qv {
namespace {

/// The last statement changes nothing; it is there to find out at once whether the file can be written.
constexpr const char* kSetUp = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA secure_delete = ON;
    CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value);
    DELETE FROM settings WHERE key IS NULL;
)";

std::optional<SettingsStore::Value> fromColumn(const Database::Value& column) {
    if (const auto* text = std::get_if<std::string>(&column)) return *text;
    if (const auto* decimal = std::get_if<double>(&column)) return static_cast<float>(*decimal);
    const std::int64_t integer = std::get<std::int64_t>(column);
    if (!std::in_range<int>(integer)) return std::nullopt;
    return static_cast<int>(integer);
}

std::filesystem::path setAside(const std::filesystem::path& file) {
    std::filesystem::path target;
    for (int number = 1; target.empty() || exists(target); ++number) {
        target = fmt::format("{}.damaged-{}", file.string(), number);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path part = file.string() + suffix;
        if (exists(part)) rename(part, target.string() + suffix);
    }
    return target;
}

}  // namespace

SettingsStore::SettingsStore(const std::filesystem::path& file) {
    try {
        open(file);
    } catch (const DatabaseError& failure) {
        if (!failure.isDamage) throw Error("cannot open the settings in {}: {}", file.string(), failure.what());
        database_.reset();
        values_.clear();
        log::warning("the settings are damaged ({}); set aside as {}", failure.what(), setAside(file).string());
        open(file);
    }
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::open(const std::filesystem::path& file) {
    database_ = std::make_unique<Database>(file);
    database_->script(kSetUp);
    for (const Database::Row& row : database_->run("SELECT CAST(key AS TEXT), value FROM settings")) {
        if (auto value = fromColumn(row[1])) values_[std::get<std::string>(row[0])] = std::move(*value);
    }
}

const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
    const auto entry = values_.find(key);
    return entry != values_.end() ? &entry->second : nullptr;
}

std::optional<int> SettingsStore::getInt(std::string_view key) const {
    const int* value = std::get_if<int>(find(key));
    return value ? std::optional(*value) : std::nullopt;
}

std::optional<int> SettingsStore::getInt(std::string_view key, int min, int max) const {
    const std::optional<int> value = getInt(key);
    return value >= min && value <= max ? value : std::nullopt;
}

std::optional<float> SettingsStore::getFloat(std::string_view key, float min, float max) const {
    const float* decimal = std::get_if<float>(find(key));
    const std::optional<float> value = decimal ? *decimal : std::optional<float>(getInt(key));
    return value >= min && value <= max ? value : std::nullopt;
}

std::optional<std::string> SettingsStore::getText(std::string_view key) const {
    const std::string* value = std::get_if<std::string>(find(key));
    return value ? std::optional(*value) : std::nullopt;
}

bool SettingsStore::set(std::string_view key, Value value) {
    const auto column = std::visit([](const auto& held) { return Database::Value(held); }, value);
    try {
        database_->run("INSERT OR REPLACE INTO settings VALUES (?, ?)", {std::string(key), column});
    } catch (const DatabaseError& failure) {
        log::error("cannot store the setting {}: {}", key, failure.what());
        return false;
    }
    values_.insert_or_assign(std::string(key), std::move(value));
    return true;
}

void SettingsStore::erase(std::string_view key) {
    if (!has(key)) return;
    try {
        database_->run("DELETE FROM settings WHERE key = ?", {std::string(key)});
        // The journal would otherwise keep a copy of what was erased.
        database_->script("PRAGMA wal_checkpoint(TRUNCATE)");
        values_.erase(values_.find(key));
    } catch (const DatabaseError& failure) {
        log::error("cannot erase the setting {}: {}", key, failure.what());
    }
}

}  // namespace qv
