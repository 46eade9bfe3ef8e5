#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "game/foundation/ui/LocalizationText.h"
#include "tests/support/ScratchFolder.h"

namespace qv {
namespace {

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
        std::filesystem::remove_all(texts.path());
        LocalizationText::SetLanguage(languageBefore_ == "en" ? "cn" : "en");
        LocalizationText::SetLanguage(languageBefore_);
    }

    ScratchFolder texts;

private:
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
    texts.write("Texts/LocalizationText_cn.xml", table(R"(<TextKey name="Play">游戏</TextKey>)"));
    LocalizationText::SetLanguage("cn");
    EXPECT_EQ(LocalizationText::GetText("Play"), "开始") << "the same language was read again";

    LocalizationText::SetLanguage("en");
    EXPECT_EQ(LocalizationText::GetText("Play"), "Play") << "no text of the last language is kept";
    LocalizationText::SetLanguage("cn");
    EXPECT_EQ(LocalizationText::GetText("Play"), "游戏");

    EXPECT_THROW(LocalizationText::SetLanguage("xx"), Error);
    EXPECT_EQ(LocalizationText::GetLanguage(), "cn") << "a missing table changed the language";
    EXPECT_EQ(LocalizationText::GetText("Play"), "游戏");
}

}  // namespace
}  // namespace qv
