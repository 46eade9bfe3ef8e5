/*
 * Lists and adds the records of earlier runs, each a file named by the digest of its own text, so
 * equal runs share one.
 */
#include "tools/bake/Cache.h"

namespace qv::bake {

std::vector<Record> Cache::records(const std::string& key) const {
    std::vector<Record> found;
    std::error_code noFolder;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "records" / key, noFolder)) {
        // Files still being written end in .partial; finished ones have no extension.
        if (!entry.path().has_extension()) found.push_back(Record::parse(loadFile(entry.path()).value_or("")));
    }
    return found;
}

void Cache::add(const Record& record) const {
    const std::string text = record.text();
    saveFile(folder_ / "records" / record.key / digestOf(text), text);
}

}  // namespace qv::bake
