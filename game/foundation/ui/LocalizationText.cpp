/*
 * Turns keys into texts through one XML table held in static state. The table loads at the first
 * lookup or at a change of language, and each load replaces the former one whole. Format passes
 * the text it has looked up on to fillIn.
 */
#include "game/foundation/ui/LocalizationText.h"

#include "engine/core/Content.h"
#include "engine/data/Xml.h"

namespace qv {

std::string LocalizationText::GetText(std::string_view key) {
    const Table& table = GetContent();
    const auto found = table.find(key);
    return found == table.end() ? std::string(key) : found->second;
}

void LocalizationText::SetLanguage(std::string_view language) {
    if (language == language_) return;
    // Loads first, so that if this throws, language_ still names the table in memory.
    CreateContent(language);
    language_ = language;
}

const LocalizationText::Table& LocalizationText::GetContent() {
    if (content_.empty()) CreateContent(language_);
    return content_;
}

void LocalizationText::CreateContent(std::string_view language) {
    const auto file = content::require(fmt::format("Texts/LocalizationText_{}", language), ".xml");
    const XmlElement root = parseXml(content::readFile(file), file.string());
    content_.clear();
    if (!root.children.empty()) AddContent(root.children.front());
}

void LocalizationText::AddContent(const XmlElement& container) {
    for (const XmlElement& entry : container.children) {
        // Of two entries with the same name the first stays, since emplace does not overwrite.
        if (entry.name == "TextKey" && !entry.text.empty()) content_.emplace(entry.attributes.text("name"), entry.text);
    }
}

/// In one pass, so that braces inside an argument, which may be a player's name, stay as they are.
std::string LocalizationText::fillIn(std::string_view text, std::span<const std::string> arguments) {
    std::string result;
    while (!text.empty()) {
        // The -1 becomes the largest size_t and fails the range check below. With two arguments
        // "{1}" gives 1 and is filled in, while "{2}" is copied character by character.
        const std::size_t index = text.size() >= 3 && text[0] == '{' && text[2] == '}' ? text[1] - '0' : -1;
        const bool isPlace = index < arguments.size();
        result += isPlace ? arguments[index] : text.substr(0, 1);
        text.remove_prefix(isPlace ? 3 : 1);
    }
    return result;
}

}  // namespace qv
