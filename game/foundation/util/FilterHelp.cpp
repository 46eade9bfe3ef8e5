/*
 * Loads a comma-separated word list and uses it to test or mask player text. Loading is deferred
 * through a timer, and until it has run the list is empty, so text passes unchanged. Testing and
 * masking share one search, which yields the first match in list order, not in text order.
 */
#include "game/foundation/util/FilterHelp.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Timer.h"
#include "engine/device/Device.h"

namespace qv {

FilterHelp& FilterHelp::getInstance() {
    static FilterHelp instance;
    return instance;
}

void FilterHelp::Init() {
    after(0, Owner::forever(), &LoadWWW, Clock::Real);
}

void FilterHelp::LoadWWW() {
    const auto file = content::find("SensitiveWords/SensitiveWords1", ".txt");
    // A missing file is read as empty text rather than raising an error.
    SentiWords = split(file ? content::readFile(*file) : "", ',');
}

const std::string* FilterHelp::firstWordIn(const std::string& content) {
    const SystemLanguage language = Device::systemLanguage();
    if (language != SystemLanguage::Chinese && language != SystemLanguage::ChineseSimplified) return nullptr;
    for (const std::string& word : SentiWords) {
        // find reports an empty word at position 0 of any text, so empty entries must be skipped.
        if (word.empty() || content.find(word) == std::string::npos) continue;
        log::info("包含敏感词汇:{},需要进行替换", word);
        return &word;
    }
    return nullptr;
}

std::string FilterHelp::ReplaceSensitiveWords(const std::string& content) const {
    const std::string* word = firstWordIn(content);
    if (!word) return content;
    std::string mask;
    // Characters above 0xffff get two asterisks, matching their length in UTF-16.
    for (const char32_t character : decodeUtf8(*word)) mask += character > 0xffff ? "**" : "*";
    return replaced(content, *word, mask);
}

}  // namespace qv
