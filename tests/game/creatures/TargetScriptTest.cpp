/*
 * Exercises the TargetScript component: the noise that bots hear, the name it shows, and the name
 * tag and collider surfaces of a bot's body. The component takes its inputs from global state,
 * namely the shot counter, the multiplayer flag, the current SceneController, and the platform,
 * store and quality. Each test therefore sets these before the component acts, and the last two
 * put the statics they changed back at the end.
 */
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/player/qx_NameTag.h"
#include "kit/events/qx_Gameplay.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using TargetScriptTest = EngineTest;

TEST_F(TargetScriptTest, TheLocalPlayersShotsAreHeardByBots) {
    const auto& player = build("{layer: LocalPlayer, components: [TargetScript]}").require<Vireon::TargetScript>();
    step(5);
    // Before the first shot the time of the last noise is negative, so it cannot be mistaken for a
    // real moment.
    EXPECT_LT(player.lastNoiseTime(), 0);

    // Only the shared counter is raised; the component has to notice the change by itself during
    // the next step.
    BattleMgr::getInstance().shots += 1;
    step();
    EXPECT_EQ(player.lastNoiseTime(), Time::now());
    step(5);
    EXPECT_LT(player.lastNoiseTime(), Time::now()) << "one shot, one noise";
}

/// Offline a bot's role name is shown in the player's language; online the bot stands for a person of the room's list.
TEST_F(TargetScriptTest, ABotIsNamedInThePlayersLanguageOfflineAndByTheRoomsListOnline) {
    auto& battle = build("components: [SceneController: {enabled: false}]").require<SceneController>();
    SceneController::instance = &battle;
    battle.roleNameList = {"Ana", "Ben"};
    const std::string cpu = LocalizationText::GetText("CPU");
    const struct {
        bool online;
        std::string roleName;
        int roleIndex;
        // Offline the prefix gives way to the translated word and the digit stays. Online, index 1
        // picks "Ben", but index 2 is past the end of the two names, so the translated name is
        // used again. A name without the prefix is shown as it is.
        std::string shown;
    } cases[] = {{false, "电脑玩家7", 1, cpu + "7"},
                 {true, "电脑玩家7", 1, "Ben"},
                 {true, "电脑玩家3", 2, cpu + "3"},
                 {false, "Rook", 0, "Rook"}};
    for (const auto& bot : cases) {
        qx_Gameplay::IsMultiplayer = bot.online;
        auto& record = build("{components: [TargetScript]}").require<Vireon::TargetScript>();
        record.roleName = bot.roleName;
        record.roleIndex = bot.roleIndex;
        record.takeName();
        EXPECT_EQ(record.roleNameReal, bot.shown) << bot.roleName << " " << bot.online;
    }
    qx_Gameplay::IsMultiplayer = false;
    // The controller belongs to this test's scene, so the static pointer must not outlive it.
    SceneController::instance = nullptr;
}

/// A bot wears its name over its head in its side's colour, and on the stores that show no gore and on weak phones its
/// body makes no surface effects; a figure without a head to carry the name keeps them everywhere.
TEST_F(TargetScriptTest, ABotWearsItsNameInItsSidesColourAndWeakDevicesSpareItsSurfaceEffects) {
    const PlatformType platformBefore = Main::platform;
    const StoreType storeBefore = Main::store;
    PlayerDataMgr::getInstance().settingVo = std::make_unique<SettingVo>();
    auto& battle = build("components: [SceneController: {enabled: false}]").require<SceneController>();
    SceneController::instance = &battle;
    battle.nameTag = Template::find("Prefab/Battle/NameTag");
    // This is the local player's record, on team 1; a bot's tag colour depends on whether it
    // shares that team.
    battle.targetScript =
        build("{layer: LocalPlayer, components: [TargetScript: {myTeamID: 1}]}").require<Vireon::TargetScript>();
    // A set drops duplicates, so equality with a one-element set proves that every collider of the
    // bot, inactive ones included, has that surface.
    const auto surfaces = [](SceneObject& bot) {
        std::set<Surface> found;
        for (const Collider* part : bot.getAllInChildren<Collider>(Inactive::Include)) found.insert(part->surface);
        return found;
    };

    const struct {
        const char* bot;
        PlatformType platform;
        QualityLevel quality;
        StoreType store;
        // Quality counts only on a phone: a PC at VeryLow keeps its effects, and a phone loses
        // them at Low but not at Medium. The last two rows are spared by their store, in spite of
        // High quality.
        bool spared;
    } cases[] = {
        {"Prefab/Model/Bot/SwatRifleman", PlatformType::PC, QualityLevel::VeryLow, StoreType::Steam, false},
        {"Prefab/Model/Bot/TerroristRifleman", PlatformType::Mobile, QualityLevel::Medium, StoreType::GooglePlay,
         false},
        {"Prefab/Model/Bot/TerroristRifleman", PlatformType::Mobile, QualityLevel::Low, StoreType::GooglePlay, true},
        {"Prefab/Model/Bot/SwatRifleman", PlatformType::PC, QualityLevel::High, StoreType::Android, true},
        {"Prefab/Model/Bot/SwatRifleman", PlatformType::Mobile, QualityLevel::High, StoreType::Android_Tarsk, true},
    };
    for (const auto& device : cases) {
        SCOPED_TRACE(fmt::format("{} {} {} {}", device.bot, static_cast<int>(device.platform),
                                 static_cast<int>(device.quality), static_cast<int>(device.store)));
        Main::platform = device.platform;
        Main::store = device.store;
        // Platform, store and quality are all set before the bot is made, so its start already
        // sees them.
        PlayerDataMgr::settings().graphicsQuality = device.quality;
        SceneObject& bot = instantiate(device.bot, {0, 0, 10}, kNoRotation);
        auto& record = bot.require<Vireon::TargetScript>();
        record.roleName = "Rook";
        step();

        const auto* tag = bot.findDescendant("NeckHead")->getInChildren<qx_NameTag>();
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->Text, "Rook");
        // Team 1 is the local player's side and gets the blue; the other side gets the red.
        EXPECT_EQ(tag->Color, record.myTeamID == 1 ? Color::hex(0x7AB4D2) : Color::hex(0xFF1B1B));
        EXPECT_EQ(&*tag->characterTrans, &bot);
        EXPECT_EQ(surfaces(bot), device.spared ? std::set{Surface::None} : std::set{Surface::Flesh});
        bot.destroyNow();
    }

    // Without a "NeckHead" the start ends before the surface effects are spared.
    SceneObject& headless = build("{components: [SphereCollider: {surface: Flesh}, TargetScript: {myTeamID: 2}]}");
    // The last row's store and platform are still in force here. A bot with a head would lose its
    // surfaces under them, so the Flesh found below comes from the missing head alone.
    step();
    EXPECT_FALSE(headless.getInChildren<qx_NameTag>());
    EXPECT_EQ(surfaces(headless), std::set{Surface::Flesh});

    Main::platform = platformBefore;
    Main::store = storeBefore;
    SceneController::instance = nullptr;
}

}  // namespace
}  // namespace qv
