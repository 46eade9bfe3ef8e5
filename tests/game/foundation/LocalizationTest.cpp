/*
 * Checks the two sources of game text against files written for each test. The XML tables are held
 * for one language at a time and read when that language changes, so these tests steer the reads
 * by switching languages. The line tables are read once, at the first lookup, so their files and
 * language must be in place before it. The fixture's folder is searched before the shipped texts,
 * and its end puts back the language it found.
 */
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/OvkLocalization.h"
#include "tests/support/ScratchFolder.h"

namespace qv {
namespace {

// The entries are pasted in unescaped, so a test can pass nested or foreign elements and see how
// the reader takes them.
std::string table(std::string_view entries) {
    return fmt::format(R"(<?xml version="1.0" encoding="utf-8"?>
<Localization><Texts>{}</Texts></Localization>)",
                       entries);
}

/// Tables of the test's own, ahead of the shipped ones.
class Localization : public testing::Test {
protected:
    Localization() { content::addFolder(texts.path()); }

    /// The texts stay read for the run: whatever runs next reads the shipped tables of the language it found.
    ~Localization() override {
        // The files go first, so that the reads below can no longer find them.
        std::filesystem::remove_all(texts.path());
        // Setting the current language again reads nothing, so the way back goes through another
        // one: "en" by way of "cn", and the rest by way of "en".
        LocalizationText::SetLanguage(languageBefore_ == "en" ? "cn" : "en");
        LocalizationText::SetLanguage(languageBefore_);
    }

    ScratchFolder texts;

private:
    // Taken while the members are built, before the constructor body adds the folder.
    std::string languageBefore_ = LocalizationText::GetLanguage();
};

TEST_F(Localization, AKeyTakesItsFirstTextAndAnAbsentOrEmptyOneStandsForItself) {
    texts.write("Texts/LocalizationText_en.xml", table(R"(
        <TextKey name="Level">Level</TextKey>
        <TextKey name="Level">Rank</TextKey>
        <TextKey name="Empty"></TextKey>
        <TextKey name="Nested"><b>x</b>y</TextKey>
        <Other name="Skipped">no</Other>)"));
    // Whatever read the texts before reads them again.
    LocalizationText::SetLanguage("cn");
    LocalizationText::SetLanguage("en");

    // Lookup is exact in case and spaces, so "level" and " Level" come back as asked. Of the
    // nested entry only the inner "x" is taken, and an element other than TextKey adds no key.
    const std::pair<const char*, const char*> cases[] = {
        {"Level", "Level"}, {"level", "level"}, {" Level", " Level"},
        {"Empty", "Empty"}, {"Nested", "x"},    {"Skipped", "Skipped"},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(LocalizationText::GetText(key), text) << key;
}

TEST_F(Localization, ATableIsReadWhenTheLanguageChangesAndNotWhenItIsSetAgain) {
    texts.write("Texts/LocalizationText_en.xml", table(R"(<TextKey name="Play">Play</TextKey>)"));
    texts.write("Texts/LocalizationText_cn.xml", table(R"(<TextKey name="Play">开始</TextKey>)"));
    LocalizationText::SetLanguage("en");

    LocalizationText::SetLanguage("cn");
    EXPECT_EQ(LocalizationText::GetText("Play"), "开始");
    // Changed on disk while "cn" is current, so only a second read could show the new text.
    texts.write("Texts/LocalizationText_cn.xml", table(R"(<TextKey name="Play">游戏</TextKey>)"));
    LocalizationText::SetLanguage("cn");
    EXPECT_EQ(LocalizationText::GetText("Play"), "开始") << "the same language was read again";

    LocalizationText::SetLanguage("en");
    EXPECT_EQ(LocalizationText::GetText("Play"), "Play") << "no text of the last language is kept";
    LocalizationText::SetLanguage("cn");
    EXPECT_EQ(LocalizationText::GetText("Play"), "游戏");

    // The failed change must leave both the language and its loaded texts as they were.
    EXPECT_THROW(LocalizationText::SetLanguage("xx"), Error);
    EXPECT_EQ(LocalizationText::GetLanguage(), "cn") << "a missing table changed the language";
    EXPECT_EQ(LocalizationText::GetText("Play"), "游戏");
}

/// The line tables: a file of keys and one of values, each under a heading, paired line by line up to the first empty
/// line of either. Read once, in the language stored at the first lookup.
TEST_F(Localization, TheLineTablesPairKeysWithValuesUpToTheFirstEmptyLine) {
    using Ovk::LANGUAGE;
    using Ovk::OvkLocalization;
    Device::settings().set("Localization-Language", "Klingon");
    EXPECT_EQ(OvkLocalization::Language(), LANGUAGE::CN) << "an unknown language";
    OvkLocalization::setLanguage(LANGUAGE::EN);
    EXPECT_EQ(Device::settings().getText("Localization-Language"), "EN");
    EXPECT_EQ(OvkLocalization::Language(), LANGUAGE::EN);

    // Past the headings, Start pairs with Play, Quit with Leave, the second Start with Again,
    // which is ignored, and Two with the fourth value. The empty key line then ends the pairing,
    // so Late never gets "later".
    texts.write("Texts/Localization_KEY.txt", "key\r\n\"Start\"\r\n  Quit \r\nStart\r\nTwo\r\n\r\nLate\r\n");
    // The backslash and n in the file become a line break, and the quotes are dropped.
    texts.write("Texts/Localization_EN.txt", "value\nPlay\nLeave\nAgain\nOne\\nline \"two\"\nbeyond\nlater\n");
    texts.write("Texts/Localization_CN.txt", "value\n开始\n");
    const std::pair<const char*, const char*> cases[] = {
        {"Start", "Play"}, {" Start ", "Play"}, {"Quit", "Leave"}, {"Two", "One\nline two"},
        {"Late", "Late"},  {"key", "key"},      {"", ""},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(OvkLocalization::Get(key), text) << key;
    OvkLocalization::setLanguage(LANGUAGE::CN);
    EXPECT_EQ(OvkLocalization::Get("Start"), "Play") << "the tables were read again";
}

}  // namespace
}  // namespace qv
