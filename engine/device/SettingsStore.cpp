/*
 * Keeps settings in an SQLite file and serves reads from a map that mirrors it. Opening either
 * loads the file, falls back to its last good copy or starts empty, setting damaged files aside on
 * the way. Writes reach the database first and the map second, so the map does not run ahead of a
 * failed statement. Batches share one transaction, counted by depth; the outermost end commits it
 * and, if something was erased, clears the journal and renews the copy.
 */
#include "engine/device/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Database.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

/// The last statement changes nothing; it is there to find out at once whether the file can be written.
constexpr const char* kSetUp = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = NORMAL;
    PRAGMA secure_delete = ON;
    CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value);
    DELETE FROM settings WHERE key IS NULL;
)";

// The value column has no declared type, so SQLite returns integers, decimals and texts as they
// were stored. An integer outside int, such as 3000000000 where int has 32 bits, is skipped by
// readAll() and reads as absent.
std::optional<SettingsStore::Value> fromColumn(const Database::Value& column) {
    if (const auto* text = std::get_if<std::string>(&column)) return *text;
    if (const auto* decimal = std::get_if<double>(&column)) return static_cast<float>(*decimal);
    const std::int64_t integer = std::get<std::int64_t>(column);
    if (!std::in_range<int>(integer)) return std::nullopt;
    return static_cast<int>(integer);
}

fs::path copyOf(const fs::path& file) {
    return file.string() + ".last-good";
}

fs::path setAside(const fs::path& file) {
    fs::path target;
    // Takes the first free number: with ".damaged-1" present the file becomes ".damaged-2", so
    // earlier ones are not overwritten.
    for (int number = 1; target.empty() || exists(target); ++number) {
        target = fmt::format("{}.damaged-{}", file.string(), number);
    }
    // The journal files move along with the database. Left behind, they would lie beside the new
    // database that is opened at the same path.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path part = file.string() + suffix;
        if (exists(part)) rename(part, target.string() + suffix);
    }
    return target;
}

/// SQLite takes an empty file for an empty store, but it never empties a file that held settings, as their copy shows.
bool isEmptied(const fs::path& file) {
    std::error_code unreadable;
    return !file.empty() && exists(copyOf(file), unreadable) && file_size(file, unreadable) == 0 && !unreadable;
}

/// Brings a file, or a folder's list of files, to the disk.
void sync(const fs::path& path, int flags) {
    // For a folder the caller passes O_DIRECTORY; syncing it makes a rename inside it last through
    // a power cut.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    const bool synced = descriptor >= 0 && fsync(descriptor) == 0;
    if (descriptor >= 0) close(descriptor);
    if (!synced) throw Error("cannot bring {} to the disk", path.string());
}

}  // namespace

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
    store_.begin();
}

SettingsStore::Batch::~Batch() {
    store_.end();
}

SettingsStore::SettingsStore(const fs::path& file) : file_(file) {
    // The emptied file must be caught before open(), which would accept it as a new store, after
    // which keepCopy() would replace the good copy with an empty one.
    if (!isEmptied(file) && open(file)) {
        keepCopy();
        return;
    }
    log::warning("the settings are set aside as {}", setAside(file).string());
    std::error_code failure;
    // The path is free again after setAside(). Without a copy this fails quietly, and the store
    // starts empty below.
    if (copy_file(copyOf(file), file, failure)) {
        if (open(file)) {
            log::warning("the settings are those of their last good copy");
            return;
        }
        // The copy proved damaged too, so it must make way before a fresh file can be created.
        setAside(file);
    }
    if (!open(file)) throw Error("cannot start the settings afresh in {}", file.string());
    keepCopy();
}

// Defined here because the header only declares Database, and unique_ptr needs the whole type to
// destroy it.
SettingsStore::~SettingsStore() = default;

// Damage returns false so that the constructor can recover; other database errors, such as a file
// that cannot be written, are thrown, since setting the file aside is only meant for damage.
bool SettingsStore::open(const fs::path& file) {
    values_.clear();
    try {
        database_ = std::make_unique<Database>(file);
        database_->script(kSetUp);
        // Reading all rows belongs to the test: damage that shows up only here is still caught
        // below.
        readAll();
        return true;
    } catch (const DatabaseError& failure) {
        // Closes the file before the constructor renames it.
        database_.reset();
        values_.clear();
        if (!failure.isDamage) throw Error("cannot open the settings in {}: {}", file.string(), failure.what());
        log::warning("the settings in {} are damaged: {}", file.string(), failure.what());
        return false;
    }
}

void SettingsStore::readAll() {
    values_.clear();
    // The cast makes the key arrive as text, which std::get below insists on. Null keys would stay
    // null, but kSetUp has deleted them.
    for (const Database::Row& row : database_->run("SELECT CAST(key AS TEXT), value FROM settings")) {
        if (auto value = fromColumn(row[1])) values_[std::get<std::string>(row[0])] = std::move(*value);
    }
}

/// A draft that is complete and on the disk takes the copy's place, so the copy is never torn.
void SettingsStore::keepCopy() {
    hasTraces_ = false;
    if (file_.empty()) return;
    const fs::path copy = copyOf(file_);
    const fs::path draft = copy.string() + ".draft";
    try {
        // VACUUM INTO refuses a target that already has content, such as a draft left by a run
        // that was killed.
        fs::remove(draft);
        // Writes a compact copy of the live rows, without the free pages where erased values could
        // linger. SQLite does not allow it inside a transaction, so end() commits first.
        database_->run("VACUUM INTO ?", {draft.string()});
        // The order matters: draft to disk, rename, then folder to disk. Renaming first could
        // leave the copy's name on unfinished content after a power cut.
        sync(draft, 0);
        fs::rename(draft, copy);
        sync(file_.parent_path(), O_DIRECTORY);
    } catch (const std::exception& failure) {
        log::warning("cannot keep a copy of the settings: {}", failure.what());
        std::error_code ignored;
        fs::remove(draft, ignored);
    }
}

void SettingsStore::begin() {
    // Only the outermost batch starts a transaction, as SQLite does not nest BEGIN.
    if (batchDepth_++ > 0) return;
    try {
        // IMMEDIATE takes the write lock now, so a conflict shows up here and not at the first
        // write.
        database_->script("BEGIN IMMEDIATE");
        inTransaction_ = true;
    } catch (const DatabaseError& failure) {
        // The batch goes on without a transaction: its writes are then kept one by one, and end()
        // skips the commit.
        log::error("cannot start a batch of settings: {}", failure.what());
    }
}

// Runs in the destructor of Batch, where an escaping exception would end the program, so database
// errors are logged here instead of thrown.
void SettingsStore::end() {
    if (--batchDepth_ > 0) return;
    if (inTransaction_) {
        inTransaction_ = false;
        try {
            database_->script("COMMIT");
        } catch (const DatabaseError& failure) {
            log::error("cannot keep a batch of settings: {}", failure.what());
            try {
                database_->script("ROLLBACK");
            } catch (const DatabaseError&) {
                // Already undone.
            }
            try {
                // set() and erase() have already changed the map during the batch; after the
                // rollback it has to be read again to match the file.
                readAll();
            } catch (const DatabaseError& unreadable) {
                log::error("cannot read the settings again: {}", unreadable.what());
            }
        }
    }
    if (hasTraces_) {
        // The journal would otherwise keep a copy of what was erased, and so would the last good copy.
        try {
            // Must follow the commit, because a checkpoint cannot run inside a transaction.
            // TRUNCATE cuts the journal to zero length.
            database_->script("PRAGMA wal_checkpoint(TRUNCATE)");
        } catch (const DatabaseError& failure) {
            log::error("cannot clear the journal of the settings: {}", failure.what());
        }
        keepCopy();
    }
}

// The pointer goes into the map: it holds until the key is erased or the settings are read again,
// and a later set() of the key changes what it points to.
const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
    const auto entry = values_.find(key);
    return entry != values_.end() ? &entry->second : nullptr;
}

std::optional<int> SettingsStore::getInt(std::string_view key) const {
    // get_if accepts a null pointer, so a missing key and a value of another type both end as
    // null.
    const int* value = std::get_if<int>(find(key));
    return value ? std::optional(*value) : std::nullopt;
}

std::optional<int> SettingsStore::getInt(std::string_view key, int min, int max) const {
    const std::optional<int> value = getInt(key);
    // Both bounds are included. An empty optional compares as less than any number, so an absent
    // value fails the first test.
    return value >= min && value <= max ? value : std::nullopt;
}

std::optional<float> SettingsStore::getFloat(std::string_view key, float min, float max) const {
    const float* decimal = std::get_if<float>(find(key));
    // An integer 3 asked for between 0 and 5 comes back as 3.0. A stored NaN fails both
    // comparisons and reads as absent.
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
        // The database comes first: if it refuses, the map still holds the old value. In a batch
        // the map shows the new value before it is committed.
        database_->run("INSERT OR REPLACE INTO settings VALUES (?, ?)", {std::string(key), column});
    } catch (const DatabaseError& failure) {
        log::error("cannot store the setting {}: {}", key, failure.what());
        return false;
    }
    values_.insert_or_assign(std::string(key), std::move(value));
    return true;
}

void SettingsStore::erase(std::string_view key) {
    // An absent key ends here and spares the checkpoint and the new copy.
    if (!has(key)) return;
    try {
        database_->run("DELETE FROM settings WHERE key = ?", {std::string(key)});
        values_.erase(values_.find(key));
    } catch (const DatabaseError& failure) {
        log::error("cannot erase the setting {}: {}", key, failure.what());
        return;
    }
    hasTraces_ = true;
    // Outside a batch, the end of this one write.
    if (batchDepth_ == 0) {
        // end() counts down before it acts, so the depth goes from 0 to 1 and back. No transaction
        // is open, so only the clearing of traces runs.
        ++batchDepth_;
        end();
    }
}

}  // namespace qv
