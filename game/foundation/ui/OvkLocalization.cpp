/*
 * Looks texts up in a table made by pairing the lines of two files, one of keys and one of values
 * in the chosen language. The language is kept in the device settings by its short name. Get
 * builds the table once, so a setLanguage after the first Get does not change the texts of this
 * run.
 */
#include "game/foundation/ui/OvkLocalization.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/Content.h"
#include "engine/core/Text.h"
#include "engine/device/Device.h"

namespace qv::Ovk {
namespace {

constexpr const char* kLanguageKey = "Localization-Language";
// In the order of LANGUAGE, whose numbers index it.
constexpr std::array kNames = {"CN", "EN", "VIE", "TW", "KO"};

/// Those after the heading, up to the first empty one.
std::vector<std::string> readLines(const std::string& name) {
    const auto file = content::find("Texts/Localization_" + name, ".txt");
    if (!file) return {};
    const std::vector<std::string> lines = split(replaced(content::readFile(*file), "\r", ""), '\n');
    return {lines.begin() + 1, std::find(lines.begin() + 1, lines.end(), "")};
}

// Pairs by position: with five keys and three values the table gets three entries, and the last
// two keys stand for themselves.
std::map<std::string, std::string, std::less<>> readTable(LANGUAGE language) {
    const std::vector<std::string> keys = readLines("KEY");
    const std::vector<std::string> values = readLines(kNames[static_cast<int>(language)]);
    std::map<std::string, std::string, std::less<>> table;
    for (std::size_t i = 0; i < std::min(keys.size(), values.size()); ++i) {
        table.emplace(trimmed(replaced(keys[i], "\"", "")), values[i]);
    }
    return table;
}

}  // namespace

LANGUAGE OvkLocalization::Language() {
    // A missing or unknown name counts as CN.
    const auto found = std::ranges::find(kNames, Device::settings().getText(kLanguageKey).value_or(""));
    return found == kNames.end() ? LANGUAGE::CN : static_cast<LANGUAGE>(found - kNames.begin());
}

void OvkLocalization::setLanguage(LANGUAGE language) {
    Device::settings().set(kLanguageKey, std::string(kNames[static_cast<int>(language)]));
}

std::string OvkLocalization::Get(std::string_view key) {
    static const auto table = readTable(Language());
    const auto found = table.find(trimmed(key));
    // A backslash followed by n, as written in the file, becomes a line break.
    return replaced(replaced(found == table.end() ? key : found->second, "\\n", "\n"), "\"", "");
}

}  // namespace qv::Ovk
