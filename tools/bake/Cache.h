#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/bake/Files.h"
#include "tools/bake/Record.h"

namespace qv::bake {

/// The results of earlier bakes, in a folder that several processes may use at once and that may be deleted freely.
class Cache {
public:
    explicit Cache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// Held while the result for `key` is looked for and made, so that it is made once.
    FileLock lock(const std::string& key) const { return FileLock(folder_ / "locks" / key); }

    std::optional<std::string> load(const std::string& key) const { return loadFile(folder_ / "files" / key); }
    void save(const std::string& key, std::string_view bytes) const { saveFile(folder_ / "files" / key, bytes); }

    /// Every run that was recorded under `key`, whatever it read.
    std::vector<Record> records(const std::string& key) const;
    void add(const Record& record) const;

private:
    std::filesystem::path folder_;
};

}  // namespace qv::bake
