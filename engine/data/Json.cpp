/*
 * Parses JSON without exceptions and flattens objects into Records of text.
 */
#include "engine/data/Json.h"

#include <nlohmann/json.hpp>

namespace qv {
namespace {

// Malformed text gives a discarded value, neither object nor array, so the callers' type checks
// catch syntax errors too.
nlohmann::json parseOrDiscard(std::string_view text) {
    return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

Record toRecord(const nlohmann::json& object) {
    Record record;
    for (const auto& [name, value] : object.items()) {
        // `dump` would put quotes around a string. Numbers and flags become "1.5" or "true"; nulls
        // and nested values are left out.
        if (value.is_string()) record.add(name, value.get<std::string>());
        if (value.is_number() || value.is_boolean()) record.add(name, value.dump());
    }
    return record;
}

}  // namespace

std::optional<Record> parseJsonObject(std::string_view text) {
    const nlohmann::json value = parseOrDiscard(text);
    if (!value.is_object()) return std::nullopt;
    return toRecord(value);
}

std::optional<std::vector<Record>> parseJsonArray(std::string_view text) {
    const nlohmann::json value = parseOrDiscard(text);
    if (!value.is_array()) return std::nullopt;
    std::vector<Record> records;
    for (const nlohmann::json& item : value) {
        // One wrong item rejects the whole array, while an empty array gives an empty list.
        if (!item.is_object()) return std::nullopt;
        records.push_back(toRecord(item));
    }
    return records;
}

}  // namespace qv
