/*
 * Finds and parses a table's file, then hands its rows on one by one, so rows before a faulty one
 * have already reached the caller when `readTable` returns false.
 */
#include "engine/data/Table.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/data/Xml.h"

namespace qv {
namespace {

void readRows(const std::filesystem::path& file, std::string_view rootName,
              const std::function<void(const Record&)>& readRow) {
    const XmlElement root = parseXml(content::readFile(file), file.string());
    if (root.name != rootName) throw Error("{}:{}: the root must be <{}>", file.string(), root.line, rootName);
    for (const XmlElement& row : root.children) {
        try {
            readRow(row.attributes);
        } catch (const FieldError& failure) {
            throw Error("{}:{}: {}", file.string(), row.line, failure.what());
        }
    }
}

}  // namespace

bool readTable(std::string_view name, const std::function<void(const Record&)>& readRow, std::string_view rootName) {
    const auto file = content::find(fmt::format("Config/{}", name), ".xml");
    if (!file) return false;
    try {
        // An empty `rootName` means that the root is named like the table.
        readRows(*file, rootName.empty() ? name : rootName, readRow);
    } catch (const Error& failure) {
        log::error("{}", failure.what());
        return false;
    }
    return true;
}

}  // namespace qv
