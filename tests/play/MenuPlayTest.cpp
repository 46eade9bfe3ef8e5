#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "tests/support/AccountServer.h"
#include "tests/support/Play.h"

namespace qv {
namespace {

using Json = Play::Json;

constexpr int kPlaying = 1;

bool inMenu(Play& game) {
    const Json state = game.state();
    return state["scene"] == "Main" && !state["player"].is_null();
}

TEST(MenuPlayTest, TheLobbyStartsABattleOnTheChosenMapThroughTheLoadingScreen) {
    for (const char* figure : {"Prefab/Model/Figure/Swat", "Prefab/Model/Figure/Butterfly"}) {
        if (!content::find(figure, ".yaml")) GTEST_SKIP() << figure << " is not made yet";
    }
    Play game{{"--offline", "--platform", "PC", "--store", "Steam", "--seed", "3"}};
    ASSERT_TRUE(game.stepUntil([&] { return inMenu(game); }));
    game.click("LeftMenu/BtnSingleplayer");
    // A card is named by its map's id; 1 is the industrial plant.
    game.click("SceneItemListBox/Viewport/Content/1");
    EXPECT_TRUE(game.shows("Content/1/ImgSelect"));
    EXPECT_FALSE(game.shows("Content/0/ImgSelect"));
    game.click("SingleplayerView/BtnStart");
    EXPECT_TRUE(game.shows("LoadingSceneView"));
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["phase"] == kPlaying; }, 60));
    EXPECT_EQ(game.state()["scene"], "IndustrialPlant");
    EXPECT_EQ(game.state()["hero"]["weapon"], "M4");
}

TEST(MenuPlayTest, ADesktopsFirstStartNamesTheGuestAndARestartThatDayGivesNoMore) {
    AccountServer server;
    ScratchFolder device;
    const std::vector<std::string> options{"--platform",    "PC",
                                           "--store",       "Steam",
                                           "--accounts",    server.url(),
                                           "--certificate", server.certificate().string(),
                                           "--data-dir",    device.path().string()};
    {
        Play game{options};
        ASSERT_TRUE(game.stepUntil([&] { return game.shows("PopupInputView(Clone)"); }, 20, true)) << "no name prompt";
        game.click("InputBox");
        game.send({{"do", "type"}, {"text", "Kestrel"}});
        game.click("PopupInputView(Clone)/BG/BtnOK");
        ASSERT_TRUE(game.stepUntil([&] { return game.shows("PopupRewardView(Clone)"); }, 20, true));
        game.click("PopupRewardView(Clone)/BG/BtnOK");
        ASSERT_TRUE(game.stepUntil([&] { return game.state()["player"]["banknote"] == 2000; }, 20, true));
        EXPECT_EQ(game.state()["player"]["lv"], 1);
        EXPECT_EQ(game.text("TopMenu/TxtPlayerName"), "Kestrel");
        EXPECT_EQ(game.text("TopMenu/BtnBanknote/TxtBanknote"), "2000");
        EXPECT_FALSE(game.shows("LeftMenu/BtnShop")) << "the desktop sells nothing";
    }
    Play again{options};
    ASSERT_TRUE(again.stepUntil([&] { return inMenu(again); }, 20, true));
    again.step(2);
    EXPECT_EQ(again.state()["player"]["banknote"], 2000);
    EXPECT_EQ(again.text("TopMenu/TxtPlayerName"), "Kestrel");
    EXPECT_FALSE(again.shows("PopupRewardView(Clone)")) << "one reward a day";
}

}  // namespace
}  // namespace qv
