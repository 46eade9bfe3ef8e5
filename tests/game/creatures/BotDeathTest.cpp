/*
 * Kills and hurts bots in a small running battle and checks what follows: scores, the rows kept
 * per fighter, the return of the dead, minimap marks, body colours, gore and the hand on the gun.
 * The fixture writes two bot prefabs, hands their instances to the SceneController and lets tests
 * look them up by side through bot(). A fresh bot takes no damage for about three seconds, so a
 * test that wants a hit to count first lets 3.1 seconds pass. The later tests use the prefabs
 * under Prefab/Model/Bot instead of the written ones. BattleMgr, the match phase and the store are
 * global state, set anew where a test depends on them.
 */
#include "engine/assets/Material.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/creatures/bots/BaseScript.h"
#include "game/creatures/bots/HealthScript.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/match/qx_MPMaster.h"
#include "game/player/qx_FPController.h"
#include "game/player/qx_PlayerDamageHandler.h"
#include "kit/bots/Body.h"
#include "kit/bots/HitBox.h"
#include "kit/minimap/MapItem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/StandIns.h"
#include "tests/support/Surfaces.h"

namespace qv {
namespace {

using Vireon::HealthScript;
using Vireon::TargetScript;

/// A battle with one bot of each side and the player standing far off.
class BotDeathTest : public EngineTest {
protected:
    BotDeathTest() {
        PlayerDataMgr::getInstance().playerDataVo = std::make_unique<PlayerDataVo>();
        PlayerDataMgr::getInstance().playerDataVo->name = "Rook";
        PlayerDataMgr::getInstance().settingVo = std::make_unique<SettingVo>();
        BattleMgr::getInstance().reset();
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
        writeContent("Model/Nobody.glb", test::emptyModel());
        writeContent("Animation/Still.yaml", test::kStillGraph);
        for (const int team : {1, 2}) {
            // Doubled braces come out of the format as single ones, and {0} is the team: for team
            // 2 this writes Prefab/Bot2.yaml with roleName Bot2. The files must be written before
            // Template::find asks for them below.
            writeContent(fmt::format("Prefab/Bot{}.yaml", team), fmt::format(R"(
layer: IgnoreBullets
components:
  - CapsuleCollider: {{center: [0, 0.9, 0], radius: 0.32, height: 1.8}}
  - NavAgent
  - Animator: {{graph: Animation/Still, clips: Model/Nobody}}
  - TargetScript: {{myTeamID: {0}, roleName: Bot{0}}}
  - HealthScript
  - Body
  - GunScript: {{weaponObject: Weapon, bullet: Prefab/Model/Bot/Bullet}}
  - BaseScript
  - Ragdoll
children: [{{name: Weapon, children: [{{name: Muzzle}}]}}]
)",
                                                                             team));
        }
        SceneObject& player =
            build("{name: Player, layer: LocalPlayer, position: [0, 0, 300], components: [TargetScript]}");
        battle.targetScript = player.require<TargetScript>();
        // The same name as in playerDataVo; the tests find the player's row under it.
        battle.targetScript->roleName = "Rook";
        battle.roleTemplateList = {{"Bot1", Template::find("Prefab/Bot1")}, {"Bot2", Template::find("Prefab/Bot2")}};
        SceneObject& agents = build(R"(
name: Agents
children:
  - {template: Prefab/Bot1, position: [-3, 0, 0], rotation: [0, 90, 0], active: false}
  - {template: Prefab/Bot2, position: [3, 0, 0], rotation: [0, -90, 0], active: false}
)");
        battle.addBots(&agents, 2);
        step();
    }

    // Searches afresh on each call and gives null while that side's bot is dead, because a corpse
    // has lost its TargetScript. A test that goes on working with the corpse must take its object
    // before the kill.
    TargetScript* bot(int team) const {
        for (TargetScript* found : battle.agents->getAllInChildren<TargetScript>()) {
            if (found->myTeamID == team) return found;
        }
        return nullptr;
    }
    // Goes straight to the HealthScript, past any hit box, so the amount arrives without a body
    // part's multiplier. A bot has 10 health, so 20 kills and 1 only wounds.
    static void shoot(SceneObject& victim, const SceneObject& shooter, Tenths amount) {
        victim.require<HealthScript>().Damage({amount, const_cast<SceneObject*>(&shooter), DamageType::Bullet});
    }
    // In a row, int2 goes up with a kill and int3 with a death.
    const IdNumberVo& row(const std::string& key) const { return battle.botDataList.at(key); }

    // The component is disabled, so the tests call addBots and doKillAI themselves. As a member
    // initializer it is built before the constructor's body uses it.
    SceneController& battle = build("components: [SceneController: {enabled: false}]").require<SceneController>();
};

TEST_F(BotDeathTest, APlayersKillPaysHimScoresAndBringsTheBotBackSevenSecondsLater) {
    SceneObject& enemy = bot(2)->object();
    SceneObject& player = battle.targetScript->object();
    shoot(enemy, player, 20);
    EXPECT_EQ(enemy.require<HealthScript>().health, 10) << "just spawned";

    stepSeconds(3.1f);
    shoot(enemy, player, 20);
    BattleMgr& state = BattleMgr::getInstance();
    EXPECT_EQ(state.kills, 1);
    // Index 0 is the player's side, index 1 the enemy's.
    EXPECT_EQ(state.teamSocre, (std::array{1, 0}));
    EXPECT_EQ(row("Rook").int2, 1);
    EXPECT_EQ(row("Bot2").int3, 1);
    EXPECT_FALSE(enemy.get<TargetScript>()) << "nobody aims at a corpse";

    shoot(enemy, player, 20);
    EXPECT_EQ(state.kills, 1) << "a corpse dies no more";

    // 6.9 and then 0.2 seconds bracket the delay: nobody at 6.9 after the death, a new bot at 7.1.
    stepSeconds(6.9f);
    EXPECT_FALSE(bot(2));
    stepSeconds(0.2f);
    ASSERT_TRUE(bot(2));
    EXPECT_EQ(bot(2)->roleName, "Bot2");
    EXPECT_EQ(bot(2)->object().name(), "Bot2");
}

TEST_F(BotDeathTest, EndingEveryBotAtOnceScoresNothingAndBringsEachBackSevenSecondsLater) {
    battle.doKillAI();
    // Checked without a step in between: the bots must be gone as soon as the call returns.
    EXPECT_FALSE(bot(1));
    EXPECT_FALSE(bot(2));
    EXPECT_EQ(BattleMgr::getInstance().teamSocre, (std::array{0, 0}));
    EXPECT_EQ(row("Bot1").int3, 0);

    stepSeconds(7.1f);
    for (const int team : {1, 2}) {
        ASSERT_TRUE(bot(team));
        EXPECT_EQ(bot(team)->roleName, fmt::format("Bot{}", team));
    }
}

TEST_F(BotDeathTest, TheDeathOfABotOfThePlayersSideScoresForTheOtherSide) {
    stepSeconds(3.1f);
    shoot(bot(1)->object(), bot(2)->object(), 20);
    EXPECT_EQ(BattleMgr::getInstance().teamSocre, (std::array{0, 1}));
    // This counter holds the player's own kills, so a bot's kill shows only in the team score and
    // in that bot's row.
    EXPECT_EQ(BattleMgr::getInstance().kills, 0);
    EXPECT_EQ(row("Bot2").int2, 1);
}

TEST_F(BotDeathTest, AnEnemyShowsOnTheMinimapForSixSecondsAfterEachHitAndAFriendAlways) {
    // A bot that has no map item yet counts as not shown.
    const auto shown = [this](int team) { return bot(team)->mapItem && bot(team)->mapItem->shown; };
    SceneObject& player = battle.targetScript->object();
    // A shot fired shows a bot as well; these two hold their fire.
    for (const int team : {1, 2}) bot(team)->myAIBaseScript()->setEnabled(false);
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(shown(1));
    shoot(bot(2)->object(), player, 1);
    EXPECT_FALSE(shown(2)) << "a hit in the spawn window gives nothing away";

    stepSeconds(3.1f);
    shoot(bot(2)->object(), player, 1);
    stepSeconds(4);
    shoot(bot(2)->object(), player, 1);
    // Now 9.9 seconds after the first counted hit but 5.9 after the second, so the mark can only
    // still be there if the second hit restarted the time. The next 0.2 seconds take it to 6.1.
    stepSeconds(5.9f);
    EXPECT_TRUE(shown(2)) << "each hit starts the six seconds again";
    stepSeconds(0.2f);
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(shown(1));
}

TEST_F(BotDeathTest, ABotThatKillsThePlayerOfflineCountsTheKillInItsRow) {
    SceneObject& player = build(R"(
name: Hero
layer: LocalPlayer
position: [0, 0, 300]
components: [TargetScript: {roleName: Rook}, qx_PlayerEventHandler, qx_PlayerDamageHandler, qx_FPController]
)");
    // Puts this player, who can be hurt, in the place of the fixture's, who has only a
    // TargetScript. Both go by the name Rook.
    battle.targetScript = player.require<TargetScript>();
    battle.hero = player.require<qx_FPController>();
    auto& health = player.require<qx_PlayerDamageHandler>();
    stepSeconds(3.1f);
    health.Damage({100, &bot(2)->object(), DamageType::Bullet});
    // A bot's death is checked right after the hit in the other tests; the player's is read one
    // step later.
    step();
    EXPECT_EQ(BattleMgr::getInstance().deaths, 1);
    EXPECT_EQ(BattleMgr::getInstance().teamSocre, (std::array{0, 1}));
    EXPECT_EQ(row("Bot2").int2, 1) << "a sum over the rows keeps the bot's point";
}

/// A bot glows in its side's colour while it cannot be hurt, and then wears its side's plain colours: a friend a light
/// grey, an enemy its own.
TEST_F(BotDeathTest, AFreshBotGlowsInItsSidesColourForThreeSecondsAndThenWearsItsSidesBody) {
    const struct {
        const char* bot;
        Color glow;
        // Whether the glow also shows in _SpecColor while it lasts; where false, the shine is not
        // checked until the glow is over.
        bool glowsInItsShine;
        Color body;
    } cases[] = {
        {"Prefab/Model/Bot/SwatRifleman", Color::hex(0x21FF26), false, Color::hex(0xD0D0D0)},
        {"Prefab/Model/Bot/TerroristRifleman", Color::hex(0xE12020), true, kWhite},
    };
    std::vector<SceneObject*> bots;
    for (const auto& side : cases) bots.push_back(&instantiate(side.bot, {0, 0, 20}, kNoRotation));
    step();
    // Collects the named colour from every material of every skinned mesh below the bot, so one
    // part left in the wrong colour fails the test.
    const auto colours = [](SceneObject& bot, std::string_view parameter) {
        std::vector<Color> found;
        for (SkinnedMeshRenderer* body : bot.getAllInChildren<SkinnedMeshRenderer>())
            for (const MaterialPtr& material : body->materials()) found.push_back(material->get<Color>(parameter));
        return found;
    };
    for (std::size_t i = 0; i < bots.size(); ++i) {
        SCOPED_TRACE(cases[i].bot);
        // Each() also matches an empty list, so without this a bot with no materials would pass.
        ASSERT_FALSE(colours(*bots[i], "_Color").empty());
        EXPECT_THAT(colours(*bots[i], "_Color"), testing::Each(cases[i].glow));
        if (cases[i].glowsInItsShine) {
            EXPECT_THAT(colours(*bots[i], "_SpecColor"), testing::Each(cases[i].glow));
        }
    }
    stepSeconds(3.1f);
    for (std::size_t i = 0; i < bots.size(); ++i) {
        SCOPED_TRACE(cases[i].bot);
        EXPECT_THAT(colours(*bots[i], "_Color"), testing::Each(cases[i].body));
        EXPECT_THAT(colours(*bots[i], "_SpecColor"), testing::Each(Color::hex(0x808080)));
    }
}

/// The killing hit takes the head off only when that part itself took more than the least that does it, and that kill
/// alone is a headshot; the stores that show no gore count it all the same.
TEST_F(BotDeathTest, AKillThatTakesTheHeadOffIsAHeadshotOnEveryStoreThoughTheMildOnesShowNoGore) {
    const struct {
        StoreType store;
        const char* part;
        bool headshot;
        bool gore;
    } cases[] = {
        {StoreType::Steam, "Head", true, true},
        {StoreType::Steam, "Chest", false, false},
        {StoreType::Android, "Head", true, false},
        {StoreType::Android_Tarsk, "Head", true, false},
    };
    SceneObject& player = battle.targetScript->object();
    // The store is static and would carry over into tests that run later, so it is put back at the
    // end.
    const StoreType storeBefore = Main::store;
    for (const auto& [store, part, headshot, gore] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", static_cast<int>(store), part));
        Main::store = store;
        // Starts the counters at zero for each row, so one kill reads as 1 every time.
        BattleMgr::getInstance().reset();
        SceneObject& enemy = instantiate("Prefab/Model/Bot/TerroristRifleman", {0, 0, 20}, kNoRotation);
        stepSeconds(3.1f);
        // Hits through the part's own HitBox, unlike shoot(), since the part decides whether the
        // head comes off. The 10 is enough to kill by the chest as well, so the rows differ only
        // in the part and the store.
        enemy.findDescendant(part)->require<Vireon::HitBox>().Damage({10, &player, DamageType::Bullet});
        EXPECT_EQ(enemy.require<HealthScript>().health, 0);
        EXPECT_EQ(BattleMgr::getInstance().headShots, headshot ? 1 : 0);
        EXPECT_EQ(BattleMgr::getInstance().kills, 1);
        SceneObject* shown = World::find("Gore(Clone)");
        EXPECT_EQ(shown != nullptr, gore);
        // The head is shrunk to almost nothing and not removed, so it can still be found by name.
        EXPECT_EQ(enemy.findDescendant("Head")->localScale().x < 0.01f, gore) << "the head goes with the gore";
        // Removed at once, or the search by name in the next row would find this one.
        if (shown) shown->destroyNow();
        enemy.destroyNow();
    }
    Main::store = storeBefore;
}

/// Whatever gun a bot carries, its left palm lies against it, lets go of it to fetch a magazine from the belt while
/// reloading, and takes hold of it again.
TEST_F(BotDeathTest, ABotsLeftHandHoldsItsGunExceptWhileItFetchesAMagazine) {
    // The palm counts as holding the gun when it is nearer to the gun's model than this.
    constexpr float kHandsThickness = 0.035f;
    // Seconds from the start of the reload to the moment the hand is checked at the belt.
    constexpr float kAtTheBelt = 1.05f;
    for (const char* kind :
         {"SwatRifleman", "SwatScout", "SwatMarksman", "TerroristRifleman", "TerroristScout", "TerroristMarksman"}) {
        SCOPED_TRACE(kind);
        SceneObject& bot = instantiate(fmt::format("Prefab/Model/Bot/{}", kind), {0, 0, 20}, kNoRotation);
        SceneObject* palm = bot.findDescendant("LeftGrip");
        SceneObject* gun = bot.findDescendant("Weapon");
        ASSERT_TRUE(palm && gun);
        stepSeconds(0.5f);
        EXPECT_LT(test::distanceToModel(palm->position(), *gun), kHandsThickness);

        bot.require<Vireon::Body>().showReload();
        stepSeconds(kAtTheBelt);
        EXPECT_GT(test::distanceToModel(palm->position(), *gun), 0.15f) << "held to the gun while at the belt";
        // That makes 3.05 seconds since the reload began, by which time the hand must be back.
        stepSeconds(2);
        EXPECT_LT(test::distanceToModel(palm->position(), *gun), kHandsThickness) << "after the reload";
        bot.destroyNow();
    }
}

}  // namespace
}  // namespace qv
