/*
 * Turns locale strings and locale variables into a SystemLanguage and compares the answers with
 * two tables. The first table goes straight to languageOfLocale; the second sets environment
 * variables and asks Device::systemLanguage, which has to choose among them.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "tests/support/Environment.h"

namespace qv {
namespace {

using enum SystemLanguage;

TEST(SystemLanguageTest, ALocaleNamesItsLanguageWithOrWithoutCountryCodeSetAndModifier) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"pt_BR.UTF-8", Portuguese},
        {"de_DE@euro", German},
        {"zh_CN.UTF-8", ChineseSimplified},
        {"zh_TW.Big5", ChineseTraditional},
        {"zh_HK", ChineseTraditional},
        {"zh", Chinese},
        {"zh_XX", Chinese},
        {"ja_JP.eucJP", Japanese},
        {"ko_KR.UTF-8", Korean},
        {"C", English},
        {"POSIX", English},
        {"en_GB", English},
        {"xx_YY", Unknown},
        {"e", Unknown},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(languageOfLocale(locale), language) << locale;
}

TEST(SystemLanguageTest, TheFirstLocaleVariableThatStatesALanguageDecides) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage expected;
    };
    // LC_ALL comes before LC_MESSAGES, and that before LANG. An empty value and a C or POSIX
    // locale are passed over, so C.UTF-8 with ru_RU.UTF-8 in LANG gives Russian. English is what
    // remains when no variable is left.
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", ChineseSimplified},
        {"fr_FR.UTF-8", "ru_RU.UTF-8", "zh_CN.UTF-8", French},
        {"C.UTF-8", nullptr, "ru_RU.UTF-8", Russian},
        {"", "es_ES", "ru_RU.UTF-8", Spanish},
        {"POSIX", "C", nullptr, English},
        {nullptr, nullptr, nullptr, English},
    };
    for (const Case& c : cases) {
        Environment environment;
        environment.set("LC_ALL", c.all).set("LC_MESSAGES", c.messages).set("LANG", c.lang);
        // A null pointer must not be streamed as text, so a dash takes its place.
        EXPECT_EQ(Device::systemLanguage(), c.expected) << (c.all ? c.all : "-") << ' ' << (c.lang ? c.lang : "-");
    }
}

}  // namespace
}  // namespace qv
