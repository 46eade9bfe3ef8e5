#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "tests/support/Play.h"
#include "tests/support/ScratchFolder.h"

namespace qv {
namespace {

using Json = Play::Json;

constexpr int kTeamDeathMatch = 1;
constexpr int kZombieMode = 7;
constexpr int kPlaying = 1;
/// Health as the driver reports it: a full bar.
constexpr double kFullHealth = 10;

/// An offline desktop in a battle, played with the keyboard and the mouse.
class Desktop {
public:
    /// More options, such as a data folder of its own.
    explicit Desktop(std::vector<std::string> more = {}) : game(options(std::move(more))) {}

    void enter(const std::string& scene, int mode, int bots = 0) {
        ASSERT_TRUE(
            game.stepUntil([&] { return game.state()["scene"] == "Main" && !game.state()["player"].is_null(); }));
        game.send({{"do", "battle"}, {"scene", scene}, {"mode", mode}, {"bots", bots}});
        ASSERT_TRUE(game.stepUntil([&] { return game.state()["phase"] == kPlaying; }, 60));
        game.step(1);
    }

    /// Holds a key or a mouse button for that long.
    void press(const std::string& key, double seconds = 0.1) {
        game.key(key, true);
        game.step(seconds);
        game.key(key, false);
        game.step(0.1);
    }
    void button(int which, double seconds) {
        game.send({{"do", "mouse"}, {"button", which}, {"down", true}});
        game.step(seconds);
        game.send({{"do", "mouse"}, {"button", which}, {"down", false}});
        game.step(0.1);
    }

    Json hero() { return game.state()["hero"]; }
    bool alive() {
        const Json now = hero();
        return !now.is_null() && now["health"].get<double>() > 0;
    }

    Play game;

private:
    static std::vector<std::string> options(std::vector<std::string> more) {
        if (std::ranges::count(more, "--seed") == 0) more.insert(more.end(), {"--seed", "5"});
        more.insert(more.begin(), {"--offline", "--platform", "PC", "--store", "Steam"});
        return more;
    }
};

bool mapsMade() {
    return content::find("Prefab/Model/Figure/Swat", ".yaml").has_value();
}

TEST(ArmsPlayTest, ARifleOfThirtySpawnsWithSevenMagazinesSpareAndTwentyOneAgainstZombies) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    const struct {
        int mode;
        int reserve;
    } cases[] = {{kTeamDeathMatch, 210}, {kZombieMode, 630}};
    for (const auto& [mode, reserve] : cases) {
        Desktop desktop;
        desktop.enter("IndustrialPlant", mode);
        const Json hero = desktop.hero();
        EXPECT_EQ(hero["weapon"], "M4") << mode;
        EXPECT_EQ(hero["ammo"], 30) << mode;
        EXPECT_EQ(hero["reserve"], reserve) << mode;
    }
}

TEST(ArmsPlayTest, OnADesktopTheLeftButtonFiresAtTheRifleRateAndRReloadsFromTheReserve) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    Desktop desktop;
    desktop.enter("IndustrialPlant", kTeamDeathMatch);

    // A shot every tenth of a second, the first at once.
    desktop.button(1, 0.95);
    const int left = desktop.hero()["ammo"];
    EXPECT_GE(left, 19);
    EXPECT_LE(left, 21);
    desktop.press("R");
    desktop.game.step(3);
    Json hero = desktop.hero();
    EXPECT_EQ(hero["ammo"], 30);
    EXPECT_EQ(hero["reserve"], 210 - (30 - left));

    // The other slots of the loadout, each with its own magazine; a knife has none.
    desktop.press("2");
    desktop.game.step(1.5);
    hero = desktop.hero();
    EXPECT_EQ(hero["weapon"], "Pistol");
    EXPECT_EQ(hero["ammo"], 15);
    EXPECT_EQ(hero["reserve"], 105);
    desktop.button(1, 0.1);
    EXPECT_EQ(desktop.hero()["ammo"], 14);
    desktop.press("3");
    desktop.game.step(1.5);
    EXPECT_EQ(desktop.hero()["weapon"], "Knife");
    desktop.press("4");
    desktop.game.step(1.5);
    EXPECT_EQ(desktop.hero()["weapon"], "Grenade");
    EXPECT_EQ(desktop.hero()["ammo"], 1);
}

TEST(ArmsPlayTest, AFallOfSixMetresIsHarmlessAndOneOfTwentyKills) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    const struct {
        double height;
        bool survives;
    } cases[] = {{6, true}, {20, false}};
    for (const auto& [height, survives] : cases) {
        Desktop desktop;
        desktop.enter("IndustrialPlant", kTeamDeathMatch);
        const Json ground = desktop.hero()["position"];
        desktop.game.send(
            {{"do", "place"}, {"position", {ground[0].get<double>(), ground[1].get<double>() + height, ground[2]}}});
        desktop.game.step(4);
        const double health = desktop.hero()["health"];
        if (survives) {
            EXPECT_EQ(health, kFullHealth) << height;
        } else {
            EXPECT_EQ(health, 0) << height;
        }
    }
}

TEST(ArmsPlayTest, AnArmsRaceStartsOnTheMinigunWhichSpinsUpBeforeItFiresAndReloadsItsBelt) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    constexpr int kArmsRace = 3;
    Desktop desktop;
    desktop.enter("IndustrialPlant", kArmsRace);
    ASSERT_TRUE(desktop.game.stepUntil([&] { return desktop.hero()["weapon"] == "Minigun"; }, 5));
    EXPECT_EQ(desktop.hero()["ammo"], 200);
    const int reserve = desktop.hero()["reserve"];
    EXPECT_EQ(reserve, 6 * 200) << "six belts in reserve, however often the spawn hands the weapon out";

    // A shot every three frames once the barrels turn, and none while they gather speed.
    desktop.button(1, 1.5);
    const int fired = 200 - desktop.hero()["ammo"].get<int>();
    EXPECT_GT(fired, 10);
    EXPECT_LT(fired, 30);
    desktop.press("R", 1 / 60.0);
    desktop.game.step(5);
    EXPECT_EQ(desktop.hero()["ammo"], 200);
    EXPECT_EQ(desktop.hero()["reserve"], reserve - fired);
}

/// The ladder's weapon comes half a second after a spawn; the option panel opened in that moment keeps the controls
/// off, and closing it gives them back.
TEST(ArmsPlayTest, TheOptionPanelOpenedWhileTheArmsRaceWeaponComesKeepsItFromFiring) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    constexpr int kArmsRace = 3;
    Desktop desktop;
    Play& game = desktop.game;
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["scene"] == "Main" && !game.state()["player"].is_null(); }));
    game.send({{"do", "battle"}, {"scene", "IndustrialPlant"}, {"mode", kArmsRace}, {"bots", 0}});
    ASSERT_TRUE(game.stepUntil([&] { return !game.state()["hero"].is_null(); }, 60));
    ASSERT_EQ(desktop.hero()["weapon"], "") << "the weapon came before the panel could open";
    desktop.press("P", 1 / 60.0);
    ASSERT_TRUE(game.stepUntil([&] { return desktop.hero()["weapon"] == "Minigun"; }, 3));
    desktop.button(1, 0.6);
    EXPECT_EQ(desktop.hero()["ammo"], 200) << "the minigun fired under the option panel";
    desktop.press("P", 1 / 60.0);
    desktop.button(1, 0.6);
    EXPECT_LT(desktop.hero()["ammo"], 200) << "the controls did not come back with the panel closed";
}

/// Presses G until the hand holds that throwable; false when it never comes round.
bool wield(Desktop& desktop, const std::string& throwable) {
    for (int press = 0; press < 5; ++press) {
        desktop.game.key("G", true);
        desktop.game.send({{"do", "step"}, {"frames", 1}});
        desktop.game.key("G", false);
        desktop.game.step(0.8);
        if (desktop.hero()["weapon"] == throwable) return true;
    }
    return false;
}

int countActive(Play& game, const std::string& path) {
    const Json found = game.find(path);
    return static_cast<int>(std::ranges::count_if(found, [](const Json& object) { return object["active"] == true; }));
}

/// The stored loadout takes effect at the next start. Every slot is stored: a bag that holds a weapon the guest does
/// not own falls back whole to the basic one.
void storeFourGrenades(const ScratchFolder& device) {
    Play first({"--offline", "--platform", "PC", "--store", "Steam", "--data-dir", device.path().string()});
    ASSERT_TRUE(first.stepUntil([&] { return !first.state()["player"].is_null(); }));
    for (const auto& [slot, ids] : {std::pair("1", "11"), {"2", "6"}, {"3", "9"}, {"4", "8|43|42|41"}}) {
        first.send({{"do", "store"}, {"key", std::string("equipWeaponList") + slot}, {"value", ids}});
    }
}

/// The bots of the other side, with their health.
Json enemies(Play& game) {
    Json found = Json::array();
    for (const Json& bot : game.find("Agents/*")) {
        if (bot["active"] == true && bot.contains("health") &&
            bot["path"].get<std::string>().starts_with("Agents/Terrorist"))
            found.push_back(bot);
    }
    return found;
}

TEST(ArmsPlayTest, AShotOfCatalogueDamageThirtyFiveTakesExactlyTwoPointEightFromABotsChest) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    Desktop desktop;
    desktop.enter("IndustrialPlant", kTeamDeathMatch);
    Play& game = desktop.game;
    // The machine gun of the catalogue, 35 a shot; the other side past its spawn protection.
    game.send({{"do", "arm"}, {"weapons", {"Bulwark"}}});
    game.step(3);
    ASSERT_EQ(desktop.hero()["weapon"], "MachineGun");
    const Json before = enemies(game);
    ASSERT_FALSE(before.empty());
    const Json at = before[0]["position"];
    const double x = at[0], y = at[1], z = at[2];
    game.send({{"do", "place"}, {"position", {x + 3, y, z}}, {"lookAt", {x, y + 1.1, z}}});
    game.send({{"do", "step"}, {"frames", 1}});
    desktop.button(1, 1 / 60.0);
    EXPECT_EQ(desktop.hero()["ammo"], 99);
    const Json after = enemies(game);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NEAR(after[0]["health"].get<double>(), kFullHealth - 2.8, 1e-5);
    for (std::size_t other = 1; other < after.size(); ++other) EXPECT_EQ(after[other]["health"], kFullHealth);
}

TEST(ArmsPlayTest, EachKindOfWeaponFiresHurtsAndReloadsInABattle) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    const struct {
        const char* weapon;
        const char* held;
        const char* slot;
        double distance;
        double trigger;
    } cases[] = {
        {"Ranger", "BattleRifle", nullptr, 8, 0.3},
        {"Hornet", "Smg", nullptr, 8, 0.3},
        {"Breacher", "PumpShotgun", nullptr, 4, 0.05},
        {"Longbow", "Sniper", nullptr, 8, 0.05},
        {"P9", "Pistol", "2", 6, 0.05},
        {"RPG-7", "RPG-7", nullptr, 6, 0.05},
        {"Machete", "Machete", "3", 1.2, 0.05},
        {"Flamethrower", "Flamethrower", nullptr, 4, 0.8},
        {"Minigun", "Minigun", nullptr, 6, 1.2},
    };
    for (const auto& [weapon, held, slot, distance, trigger] : cases) {
        Desktop desktop;
        Play& game = desktop.game;
        desktop.enter("IndustrialPlant", kTeamDeathMatch, 1);
        game.send({{"do", "arm"}, {"weapons", {weapon}}});
        // Past the other side's spawn protection.
        game.step(3.5);
        if (slot) desktop.press(slot);
        game.step(1.5);
        const Json armed = desktop.hero();
        ASSERT_EQ(armed["weapon"], held) << weapon;

        const Json target = enemies(game).at(0)["position"];
        const double x = target[0], y = target[1], z = target[2];
        game.send({{"do", "place"}, {"position", {x + distance, y, z}}, {"lookAt", {x, y + 1.1, z}}});
        game.send({{"do", "step"}, {"frames", 1}});
        desktop.button(1, trigger);
        game.step(0.3);
        const Json fired = desktop.hero();
        const Json hurt = enemies(game);
        EXPECT_TRUE(hurt.empty() || hurt[0]["health"].get<double>() < kFullHealth) << weapon << " hurt nobody";
        if (armed["ammo"] == 0) continue;
        EXPECT_LT(fired["ammo"], armed["ammo"]) << weapon;

        // Out of the fight, back where the player came in.
        game.send({{"do", "place"}, {"position", armed["position"]}});
        desktop.press("R", 1 / 60.0);
        ASSERT_TRUE(game.stepUntil([&] { return desktop.hero()["ammo"] == armed["ammo"]; }, 6)) << weapon;
        ASSERT_TRUE(desktop.alive()) << weapon;
        const int spent = armed["ammo"].get<int>() - fired["ammo"].get<int>();
        EXPECT_EQ(desktop.hero()["reserve"], armed["reserve"].get<int>() - spent) << weapon;
    }
}

TEST(ArmsPlayTest, TheFlamethrowerSetsAZombieItHitsAlight) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    Desktop desktop;
    Play& game = desktop.game;
    desktop.enter("IndustrialPlant", kZombieMode);
    game.send({{"do", "arm"}, {"weapons", {"Flamethrower"}}});
    const auto monsters = [&] {
        Json found = Json::array();
        for (const Json& monster : game.find("MonsterRoot/*")) {
            if (monster["active"] == true && monster.value("health", 0.0) > 0) found.push_back(monster);
        }
        return found;
    };
    ASSERT_TRUE(game.stepUntil([&] { return !monsters().empty(); }, 30));
    game.step(3);

    // From one side or another of a monster, whichever has no wall in between.
    std::string burnt;
    for (const Json& monster : monsters()) {
        const std::string path = monster["path"];
        for (const auto& [dx, dz] : {std::pair(3.0, 0.0), {-3.0, 0.0}, {0.0, 3.0}, {0.0, -3.0}}) {
            const Json before = game.find(path).at(0);
            const double x = before["position"][0], y = before["position"][1], z = before["position"][2];
            game.send({{"do", "place"}, {"position", {x + dx, y, z + dz}}, {"lookAt", {x, y + 1, z}}});
            game.send({{"do", "step"}, {"frames", 1}});
            desktop.button(1, 0.3);
            if (game.find(path).at(0).value("health", 0.0) < before["health"].get<double>()) {
                burnt = path;
                break;
            }
        }
        if (!burnt.empty()) break;
    }
    ASSERT_FALSE(burnt.empty()) << "the flames reached no monster";
    EXPECT_FALSE(game.find(burnt + "/*/*/*/EffectFire(Clone)").empty()) << burnt << " does not burn";
}

/// Throws what is in hand from there towards that point.
void throwFrom(Desktop& desktop, const Json& place, const Json& at) {
    desktop.game.send({{"do", "place"}, {"position", place}, {"lookAt", at}});
    desktop.game.send({{"do", "step"}, {"frames", 1}});
    desktop.button(1, 0.1);
}

/// A frag among the other side, still gathered where it came in.
void fragTheirSpawn(Desktop& desktop) {
    const Json target = enemies(desktop.game)[0]["position"];
    const double x = target[0], y = target[1], z = target[2];
    throwFrom(desktop, {x + 7, y, z}, {x, y + 1.5, z});
}

TEST(ArmsPlayTest, TheFourGrenadesKillBurnBlindAndVeilAsTheyShould) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    ScratchFolder device;
    storeFourGrenades(device);
    Desktop desktop({"--data-dir", device.path().string()});
    desktop.enter("IndustrialPlant", kTeamDeathMatch);
    Play& game = desktop.game;
    const auto hurt = [&] {
        const Json now = enemies(game);
        return std::ranges::count_if(now, [](const Json& bot) { return bot["health"].get<double>() < kFullHealth; });
    };

    // The frag, thrown at the other side still gathered at its spawn, goes off after its fuse among them.
    ASSERT_TRUE(wield(desktop, "Grenade"));
    fragTheirSpawn(desktop);
    EXPECT_TRUE(game.stepUntil([&] { return hurt() > 0; }, 6)) << "the frag hurt nobody";

    // The smoke stands in the air.
    game.send({{"do", "place"}, {"position", {-31, 0, -3}}});
    ASSERT_TRUE(wield(desktop, "Smoke"));
    throwFrom(desktop, {-31, 0, -3}, {-25, 0.5, -3});
    EXPECT_TRUE(game.stepUntil([&] { return countActive(game, "SmokeParticle(Clone)") == 1; }, 6));

    // The incendiary lays its rings of fire over the ground, up to 380 flames where nothing stops them.
    ASSERT_TRUE(wield(desktop, "Incendiary"));
    throwFrom(desktop, {-31, 0, -3}, {-25, 0.5, -3});
    game.step(6);
    const int flames = countActive(game, "Flame1(Clone)") + countActive(game, "Flame2(Clone)");
    EXPECT_GT(flames, 150);
    EXPECT_LE(flames, 380);

    // A flashbang going off in front of the player's eyes blinds him.
    ASSERT_TRUE(wield(desktop, "Flashbang"));
    throwFrom(desktop, {-31, 0, 3}, {-28, 1.6, 3});
    ASSERT_TRUE(game.stepUntil(
        [&] {
            const Json camera = game.find("FPSCamera");
            return !camera.empty() && camera[0]["components"].dump().find("FlashbangEffect") != std::string::npos;
        },
        6))
        << "the flash did not blind";
}

TEST(ArmsPlayTest, WhenTheFragsAreUsedUpTheNextGBringsTheNextKindInTheBag) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    ScratchFolder device;
    storeFourGrenades(device);
    Desktop desktop({"--data-dir", device.path().string()});
    desktop.enter("IndustrialPlant", kTeamDeathMatch);
    Play& game = desktop.game;

    ASSERT_TRUE(wield(desktop, "Grenade"));
    for (int thrown = 0; thrown < 10 && desktop.hero()["weapon"] == "Grenade"; ++thrown) {
        throwFrom(desktop, {-31, 0, -3}, {-25, 0.5, -3});
        game.step(1.5);
    }
    ASSERT_NE(desktop.hero()["weapon"], "Grenade") << "the frags never ran out";

    // The hand has gone back to the rifle; once that is done, one press.
    game.step(1);
    game.key("G", true);
    game.send({{"do", "step"}, {"frames", 1}});
    game.key("G", false);
    game.step(0.8);
    EXPECT_EQ(desktop.hero()["weapon"], "Smoke") << "the smoke, next after the frag in the bag, was skipped";
}

TEST(ArmsPlayTest, AWeaponKeyPressedWhileTheFirstWeaponIsRaisedTakesEffectOnceItIsUp) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    for (const auto& [key, wanted] : {std::pair("G", "Grenade"), {"3", "Knife"}}) {
        Desktop desktop;
        Play& game = desktop.game;
        ASSERT_TRUE(
            game.stepUntil([&] { return game.state()["scene"] == "Main" && !game.state()["player"].is_null(); }));
        game.send({{"do", "battle"}, {"scene", "IndustrialPlant"}, {"mode", kTeamDeathMatch}, {"bots", 0}});
        ASSERT_TRUE(game.stepUntil([&] { return !game.state()["hero"].is_null(); }, 60));
        game.key(key, true);
        game.send({{"do", "step"}, {"frames", 1}});
        game.key(key, false);
        game.step(2);
        EXPECT_EQ(desktop.hero()["weapon"], wanted) << key;
    }
}

/// The clear-weapon key puts the weapon away, and each slot key, the one before included, takes one up again.
TEST(ArmsPlayTest, AfterTheWeaponIsPutAwayEachSlotKeyTakesOneUpAgain) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    Desktop desktop;
    desktop.enter("IndustrialPlant", kTeamDeathMatch);
    for (const auto& [key, wanted] : {std::pair("1", "M4"), {"2", "Pistol"}, {"3", "Knife"}, {"Q", "Knife"}}) {
        desktop.press("0");
        desktop.game.step(1);
        ASSERT_EQ(desktop.hero()["weapon"], "") << "before " << key;
        desktop.press(key);
        desktop.game.step(1.5);
        EXPECT_EQ(desktop.hero()["weapon"], wanted) << key;
    }
}

/// Where a weapon of that item lies on the ground; null when none does.
Json lying(Play& game, const std::string& item) {
    for (const Json& found : game.find(item)) {
        if (found["active"] == true && found["components"].dump().find("ItemPickup") != std::string::npos)
            return found["position"];
    }
    return nullptr;
}

TEST(ArmsPlayTest, ASniperPickedUpFromAFallenBotFiresReloadsAndOpensItsScopeWithoutThePickUpOffer) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    ScratchFolder device;
    storeFourGrenades(device);
    // A game in which the frag takes the marksman.
    Desktop desktop({"--data-dir", device.path().string(), "--seed", "3"});
    desktop.enter("IndustrialPlant", kTeamDeathMatch);
    Play& game = desktop.game;
    ASSERT_TRUE(wield(desktop, "Grenade"));
    fragTheirSpawn(desktop);

    // The marksman's rifle lies where he fell; F takes it in place of the M4, which is left lying there.
    ASSERT_TRUE(game.stepUntil([&] { return !lying(game, "Marksman").is_null(); }, 8)) << "no marksman fell";
    game.step(2);
    const Json at = lying(game, "Marksman");
    const double x = at[0], y = at[1], z = at[2];
    game.send({{"do", "place"}, {"position", {x + 0.3, y, z}}, {"lookAt", {x + 6, y + 1.5, z}}});
    ASSERT_TRUE(game.stepUntil([&] { return game.shows("WeaponPickupView"); }, 3));
    desktop.press("F", 1 / 60.0);
    ASSERT_TRUE(game.stepUntil([&] { return desktop.hero()["weapon"] == "Marksman"; }, 2));
    EXPECT_EQ(desktop.hero()["ammo"], 10);
    EXPECT_EQ(desktop.hero()["reserve"], 10);

    // The right button looks through the scope: the readouts give way, and so does the offer of the M4 at his feet.
    game.step(1.6);
    game.send({{"do", "mouse"}, {"button", 3}, {"down", true}});
    game.step(0.8);
    EXPECT_FALSE(game.shows("GameStatBar"));
    EXPECT_FALSE(game.shows("WeaponPickupView")) << "the pick-up offer covers the scope";
    desktop.button(1, 1 / 60.0);
    EXPECT_EQ(desktop.hero()["ammo"], 9);
    game.send({{"do", "mouse"}, {"button", 3}, {"down", false}});
    game.step(0.5);
    EXPECT_TRUE(game.shows("GameStatBar"));
    EXPECT_TRUE(game.shows("WeaponPickupView"));

    desktop.press("R", 1 / 60.0);
    game.step(3.5);
    EXPECT_EQ(desktop.hero()["ammo"], 10);
    EXPECT_EQ(desktop.hero()["reserve"], 9);
}

double flatDistance(const Json& a, const Json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
}

/// The hit boxes of a bot with what a hit on each is worth, as the bot's template gives them.
constexpr std::pair<const char*, double> kHitBoxes[] = {
    {"Head", 3},         {"Chest", 1},      {"Hips", 1},        {"LeftThigh", 0.8},
    {"RightThigh", 0.8}, {"LeftShin", 0.8}, {"RightShin", 0.8},
};

double tenths(double amount) {
    return std::trunc(amount * 10 + 1e-4) / 10;
}

TEST(ArmsPlayTest, ARocketHurtsEachPartOfABotLessTheFurtherItLiesFromTheBlastAndNothingBeyondItsReach) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    // The rocket's blast: 9.2 at its heart, none 6 m away.
    constexpr double kBlastDamage = 9.2;
    constexpr double kBlastRadius = 6;
    Desktop desktop;
    desktop.enter("IndustrialPlant", kTeamDeathMatch);
    Play& game = desktop.game;
    game.send({{"do", "arm"}, {"weapons", {"RPG-7"}}});
    // The bots stand where they came in, and their spawn protection runs out.
    game.send({{"do", "hold"}, {"path", "Agents/*"}});
    game.step(4);
    const Json before = enemies(game);
    ASSERT_EQ(before.size(), 5);
    for (const Json& bot : before) ASSERT_EQ(bot["health"], kFullHealth);

    // Into the ground at the feet of the nearest, from the open side of their spawn.
    const Json at = before[0]["position"];
    const double x = at[0], y = at[1], z = at[2];
    throwFrom(desktop, {x + 6, y, z + 1.3}, {x, y, z + 1.3});
    Json blast;
    for (int frame = 0; frame < 60 && blast.is_null(); ++frame) {
        for (const Json& found : game.find("MissileExplosion(Clone)"))
            if (found["active"] == true) blast = found["position"];
        if (blast.is_null()) game.send({{"do", "step"}, {"frames", 1}});
    }
    ASSERT_FALSE(blast.is_null()) << "the rocket never went off";

    // What each bot should lose: every hit box within reach is struck on its own, by its distance.
    std::vector<double> expected(before.size(), 0);
    std::vector<int> struck(before.size(), 0);
    for (const auto& [box, worth] : kHitBoxes) {
        for (const Json& part : game.find(box)) {
            if (!part["path"].get<std::string>().starts_with("Agents/Terrorist")) continue;
            std::size_t owner = 0;
            for (std::size_t bot = 1; bot < before.size(); ++bot) {
                if (flatDistance(part["position"], before[bot]["position"]) <
                    flatDistance(part["position"], before[owner]["position"]))
                    owner = bot;
            }
            const double distance = std::hypot(flatDistance(part["position"], blast),
                                               part["position"][1].get<double>() - blast[1].get<double>());
            if (distance >= kBlastRadius) continue;
            expected[owner] += tenths(tenths(kBlastDamage * (1 - distance / kBlastRadius)) * worth);
            ++struck[owner];
        }
    }
    game.step(0.5);
    const Json after = enemies(game);
    ASSERT_EQ(after.size(), before.size());
    int partly = 0;
    int spared = 0;
    for (std::size_t bot = 0; bot < after.size(); ++bot) {
        const double lost = kFullHealth - after[bot]["health"].get<double>();
        const double wanted = std::min(kFullHealth, expected[bot]);
        EXPECT_NEAR(lost, wanted, 0.15) << bot << " at " << before[bot]["position"].dump();
        // Beyond the reach a blast neither hurts nor heals.
        EXPECT_GE(lost, 0) << bot;
        if (struck[bot] == 0) {
            EXPECT_EQ(lost, 0) << bot;
        }
        partly += lost > 0 && lost < kFullHealth;
        spared += struck[bot] == 0;
    }
    // The blast reaches some, near enough to die, some only hurt, and spares the furthest.
    EXPECT_GE(partly, 1);
    EXPECT_GE(spared, 1);
}

/// How far the player went along x and along z.
std::pair<double, double> travel(const Json& from, const Json& to) {
    return {to[0].get<double>() - from[0].get<double>(), to[2].get<double>() - from[2].get<double>()};
}

TEST(ArmsPlayTest, OnAPhoneEachFingerKeepsItsControlSoThatMovingTurningAndFiringGoTogether) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    Play game({"--offline", "--platform", "Mobile", "--seed", "3", "--size", "1280x720"});
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["scene"] == "Main" && !game.state()["player"].is_null(); }));
    game.send({{"do", "battle"}, {"scene", "IndustrialPlant"}, {"mode", kTeamDeathMatch}});
    ASSERT_TRUE(game.stepUntil([&] { return game.state()["phase"] == kPlaying; }, 60));
    game.step(1);
    ASSERT_TRUE(game.stepUntil([&] { return game.find("AttackButton").at(0).value("takesPointer", false); }, 2));
    game.send({{"do", "place"}, {"position", {-31, 0, -3}}, {"lookAt", {0, 1.6, -3}}});
    game.send({{"do", "step"}, {"frames", 2}});
    const auto finger = [&](int id, const char* phase, double x, double y) {
        game.send({{"do", "touch"}, {"id", id}, {"phase", phase}, {"x", x}, {"y", y}});
    };
    const auto centre = [&](const std::string& control) {
        const Json rect = game.find(control).at(0)["rect"];
        return std::pair(rect[0].get<double>() + rect[2].get<double>() / 2,
                         rect[1].get<double>() + rect[3].get<double>() / 2);
    };
    const auto [fireX, fireY] = centre("AttackButton");

    // The left thumb pushes the stick forward, the right one drags over the look pad, and a finger holds the trigger.
    const Json start = game.state()["hero"]["position"];
    finger(1, "down", 200, 560);
    game.send({{"do", "step"}, {"frames", 2}});
    finger(1, "move", 200, 470);
    finger(2, "down", 700, 300);
    finger(3, "down", fireX, fireY);
    Json halfway;
    for (int frame = 0; frame < 60; ++frame) {
        finger(2, "move", 700 + frame * 4, 300);
        game.send({{"do", "step"}, {"frames", 1}});
        if (frame == 29) halfway = game.state()["hero"]["position"];
    }
    const Json hero = game.state()["hero"];
    EXPECT_LE(hero["ammo"], 22) << "the trigger finger fired too little";
    const auto [firstX, firstZ] = travel(start, halfway);
    const auto [secondX, secondZ] = travel(halfway, hero["position"]);
    EXPECT_GT(std::hypot(firstX, firstZ), 1) << "the stick did not move the player";
    // Turning bends the run away from the line it began on.
    const double bend = std::abs(std::atan2(secondZ, secondX) - std::atan2(firstZ, firstX));
    EXPECT_GT(bend, 0.1) << "the look pad did not turn the player: " << firstX << ' ' << firstZ << ' ' << secondX << ' '
                         << secondZ;
    for (int id : {1, 2, 3}) finger(id, "up", 0, 0);
    game.step(0.5);

    // A finger that began on the look pad turns the view even when it slides over the fire button, and fires nothing.
    const int ammo = game.state()["hero"]["ammo"];
    finger(4, "down", fireX - 240, fireY - 280);
    for (int frame = 1; frame <= 20; ++frame) {
        finger(4, "move", fireX - 240 + frame * 12, fireY - 280 + frame * 14);
        game.send({{"do", "step"}, {"frames", 1}});
    }
    game.step(0.3);
    finger(4, "up", fireX, fireY);
    game.step(0.3);
    EXPECT_EQ(game.state()["hero"]["ammo"], ammo);
}

TEST(ArmsPlayTest, OnADesktopATouchFiresNothingAndAltFreesTheMouse) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    Desktop desktop({"--size", "1280x720"});
    desktop.enter("IndustrialPlant", kTeamDeathMatch);
    Play& game = desktop.game;

    // A click where a phone's fire button would lie fires as any click in play does: once, from the left button.
    game.send({{"do", "place"}, {"position", {-31, 0, -3}}, {"lookAt", {0, 1.6, -3}}});
    game.send({{"do", "step"}, {"frames", 2}});
    game.send({{"do", "touch"}, {"id", 1}, {"phase", "down"}, {"x", 1130}, {"y", 470}});
    game.step(0.5);
    game.send({{"do", "touch"}, {"id", 1}, {"phase", "up"}, {"x", 1130}, {"y", 470}});
    game.step(0.1);
    EXPECT_EQ(desktop.hero()["ammo"], 30) << "a touch fired on a desktop";

    // With Alt held the mouse moves the pointer and leaves the view; without it the same push turns the run aside.
    const auto runAfterTurning = [&](bool alt) {
        game.send({{"do", "place"}, {"position", {-31, 0, -3}}, {"lookAt", {0, 1.6, -3}}});
        game.send({{"do", "step"}, {"frames", 2}});
        if (alt) game.key("Left Alt", true);
        game.send({{"do", "mouse"}, {"dx", 600}, {"dy", 0}});
        game.send({{"do", "step"}, {"frames", 2}});
        if (alt) game.key("Left Alt", false);
        const Json from = desktop.hero()["position"];
        desktop.press("W", 0.5);
        return travel(from, desktop.hero()["position"]);
    };
    const auto [turnedX, turnedZ] = runAfterTurning(false);
    EXPECT_GT(std::abs(turnedZ), 1) << turnedX;
    const auto [freeX, freeZ] = runAfterTurning(true);
    EXPECT_GT(freeX, 1);
    EXPECT_LT(std::abs(freeZ), 0.2);
    const auto [againX, againZ] = runAfterTurning(false);
    EXPECT_GT(std::abs(againZ), 1) << "the mouse stayed free after Alt: " << againX;
}

/// Two minutes on each of five maps: running, jumping at every third second and turning at random, and turning
/// about when a wall holds the player up, as a player would.
TEST(ArmsPlayTest, APlayerWhoRunsAndJumpsAtWallsForTenMinutesNeverLeavesTheMapNorSticks) {
    if (!mapsMade()) GTEST_SKIP() << "the figures are not made yet";
    for (const char* scene : {"IndustrialPlant", "City", "Dust2", "ParkingLot", "MilitaryBase"}) {
        Desktop desktop;
        desktop.enter(scene, kTeamDeathMatch);
        if (testing::Test::HasFatalFailure()) return;
        Play& game = desktop.game;
        std::mt19937 turns(7);
        game.key("W", true);
        game.key("Left Shift", true);

        Json last;
        double stillFor = 0;
        double longestStill = 0;
        for (int second = 0; second < 120 && game.state()["phase"] == kPlaying; ++second) {
            if (second % 2 == 0) {
                game.send({{"do", "mouse"}, {"dx", std::uniform_int_distribution(-400, 400)(turns)}, {"dy", 0}});
            }
            if (second % 3 == 0) game.key("Space", true);
            game.step(0.5);
            game.key("Space", false);
            game.step(0.5);

            const Json hero = desktop.hero();
            if (hero.is_null() || hero["health"].get<double>() <= 0) {
                last = nullptr;
                stillFor = 0;
                continue;
            }
            const Json& place = hero["position"];
            EXPECT_GT(place[1].get<double>(), -2) << scene << " at " << place.dump();
            EXPECT_LT(std::abs(place[0].get<double>()), 60) << scene << " at " << place.dump();
            EXPECT_LT(std::abs(place[2].get<double>()), 60) << scene << " at " << place.dump();
            if (!last.is_null() && flatDistance(place, last) < 0.5) {
                stillFor += 1;
                game.send({{"do", "mouse"}, {"dx", 900}, {"dy", 0}});
            } else {
                stillFor = 0;
            }
            longestStill = std::max(longestStill, stillFor);
            last = place;
        }
        EXPECT_LT(longestStill, 6) << scene << ": the player stuck";
    }
}

}  // namespace
}  // namespace qv
