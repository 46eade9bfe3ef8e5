/*
 * Turns a locale name into a language, and a language into its name, by linear search of one
 * constant table. A name is first tried with its country and then without it, so the table needs a
 * country entry just where the country changes the answer. Nothing is stored between calls.
 */
#include "engine/device/SystemLanguage.h"

#include <algorithm>

namespace qv {
namespace {

struct Entry {
    std::string_view locale;
    SystemLanguage language;
    std::string_view name;
};

using enum SystemLanguage;

// `Unknown` has no row, so both searches fall through to it. The empty row makes an empty locale
// English, and also one like ".UTF-8" that is empty once cut.
constexpr Entry kEntries[] = {
    {"", English, "English"},
    {"C", English, "English"},
    {"POSIX", English, "English"},
    {"ar", Arabic, "Arabic"},
    {"de", German, "German"},
    {"en", English, "English"},
    {"es", Spanish, "Spanish"},
    {"fr", French, "French"},
    {"id", Indonesian, "Indonesian"},
    {"it", Italian, "Italian"},
    {"ja", Japanese, "Japanese"},
    {"ko", Korean, "Korean"},
    {"nl", Dutch, "Dutch"},
    {"pl", Polish, "Polish"},
    {"pt", Portuguese, "Portuguese"},
    {"ru", Russian, "Russian"},
    {"sv", Swedish, "Swedish"},
    {"th", Thai, "Thai"},
    {"tr", Turkish, "Turkish"},
    {"uk", Ukrainian, "Ukrainian"},
    {"vi", Vietnamese, "Vietnamese"},
    {"zh", Chinese, "Chinese"},
    {"zh_CN", ChineseSimplified, "ChineseSimplified"},
    {"zh_SG", ChineseSimplified, "ChineseSimplified"},
    {"zh_HK", ChineseTraditional, "ChineseTraditional"},
    {"zh_MO", ChineseTraditional, "ChineseTraditional"},
    {"zh_TW", ChineseTraditional, "ChineseTraditional"},
};

}  // namespace

SystemLanguage languageOfLocale(std::string_view locale) {
    // "pt_BR.UTF-8" becomes "pt_BR" here and "pt" below; with no separator, `substr` keeps the
    // whole name.
    const std::string_view withCountry = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view alone = withCountry.substr(0, withCountry.find('_'));
    // The longer name must go first: "zh_TW" tried as "zh" would lose its script.
    for (const std::string_view candidate : {withCountry, alone}) {
        const auto* entry = std::ranges::find(kEntries, candidate, &Entry::locale);
        if (entry != std::end(kEntries)) return entry->language;
    }
    return Unknown;
}

std::string_view nameOf(SystemLanguage language) {
    const auto* entry = std::ranges::find(kEntries, language, &Entry::language);
    return entry != std::end(kEntries) ? entry->name : "Unknown";
}

}  // namespace qv
