/*
 * Checks the word filter, by itself and behind the name box, with a word list of the test's own.
 * The filter acts on the device's locale, so each case sets the locale before it filters or
 * confirms a name. The list is read by an explicit Init, which replaces the words held before.
 */
#include "engine/core/Content.h"
#include "game/foundation/ui/PopupInput.h"
#include "game/foundation/util/FilterHelp.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Environment.h"
#include "tests/support/ScratchFolder.h"

namespace qv {
namespace {

/// A word list of the test's own, ahead of the shipped one.
class SensitiveWords : public EngineTest {
protected:
    SensitiveWords() { content::addFolder(words.path()); }
    // A refused name leaves its box open, so it is closed here.
    ~SensitiveWords() override { PopupInput::Hide(); }

    void readList(std::string_view list) {
        words.write("SensitiveWords/SensitiveWords1.txt", list);
        FilterHelp::getInstance().Init();
        step();
    }

    static void deviceLanguage(Environment& environment, const char* locale) {
        // The first two outrank LANG and must be unset for the given locale to count.
        environment.set("LC_ALL", nullptr).set("LC_MESSAGES", nullptr).set("LANG", locale);
    }

    static std::string masked(const std::string& text) { return FilterHelp::getInstance().ReplaceSensitiveWords(text); }

    ScratchFolder words;
};

TEST_F(SensitiveWords, OnAChineseDeviceTheFirstListedWordThatOccursIsMaskedEverywhere) {
    Environment environment;
    deviceLanguage(environment, "zh_CN.UTF-8");
    readList("ab,cd");
    // "ab" is listed first and occurs in the first text, so "cd" stays readable there. Where only
    // "cd" occurs, both places are masked. Case matters.
    const std::pair<std::string, std::string> cases[] = {
        {"xxabyycd", "xx**yycd"}, {"cdcd", "****"}, {"xyz", "xyz"}, {"", ""}, {"AB", "AB"}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(masked(text), expected) << text;
    EXPECT_TRUE(FilterHelp::getInstance().CheckSensitiveWords("xxcd"));
    EXPECT_FALSE(FilterHelp::getInstance().CheckSensitiveWords(""));

    // Only commas part the words: a line break belongs to the word after it.
    readList("ab,\ncd,三个字,");
    // Each character gives one star, not each byte: the three Chinese characters take nine bytes
    // but give "***", and the line break before "cd" counts as one.
    const std::pair<std::string, std::string> unusual[] = {{"cd", "cd"}, {"x\ncd", "x***"}, {"说三个字了", "说***了"}};
    for (const auto& [text, expected] : unusual) EXPECT_EQ(masked(text), expected) << text;
}

TEST_F(SensitiveWords, ANameWithAListedWordIsRefusedOnlyOnAChineseDevice) {
    readList("ab");
    std::vector<std::string> names;
    const auto askForName = [&names] {
        PopupInput::Show("", "Name?", "", "", [&names](const std::string& name) { names.push_back(name); });
    };
    // Only the mainland locale filters; the Taiwanese one lets the name pass.
    for (const char* locale : {"zh_TW.UTF-8", "en_GB.UTF-8", "zh_CN.UTF-8"}) {
        Environment environment;
        deviceLanguage(environment, locale);
        askForName();
        PopupInput::OkOnClick("Crabby");
        // A refusal shows in the box staying open, and the callback is not run.
        EXPECT_EQ(bool(PopupInput::popupInputView), std::string_view(locale) == "zh_CN.UTF-8") << locale;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Crabby", "Crabby"}));
}

}  // namespace
}  // namespace qv
