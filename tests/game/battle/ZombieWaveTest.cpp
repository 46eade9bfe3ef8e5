/*
 * Drives a zombie game's spawning by hand: refMonster adds a monster and the tests read it back
 * through monsterRoot, newMonsterId and characterDic. What it brings depends on state shared
 * through BattleMgr, PlayerDataMgr and Main, such as the clock, kills, difficulty and store, so
 * each case sets these before the call. roleTemplateList limits the kinds that can be drawn, and
 * its keys are the ids of monster records. Further tests cover sleeping far monsters, the weapons
 * giants drop, flinching and insects.
 */
#include <set>

#include "engine/navigation/NavArea.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/creatures/Monster.h"
#include "game/creatures/MonsterDamageHandler.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/match/qx_MPItemList.h"
#include "game/player/WeaponTags.h"
#include "game/player/qx_Explosion.h"
#include "game/player/qx_FPController.h"
#include "kit/inventory/ItemPickup.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A zombie game on a phone at Hard, with plain stand-ins for the monsters, on a floor with spawn points. The
/// controller itself stays still, so that it brings no player.
class ZombieWaveTest : public EngineTest {
protected:
    ZombieWaveTest() {
        Main::platform = PlatformType::Mobile;
        PlayerDataMgr& data = PlayerDataMgr::getInstance();
        data.playerDataVo = std::make_unique<PlayerDataVo>();
        data.settingVo = std::make_unique<SettingVo>();
        data.settingVo->difficulty = DifficultyLevel::Hard;
        BasisXmlMgr::getInstance().loadTipLoadingData();
        BattleMgr::getInstance().selectGameMode = GameModeType::ZombieMode;
        // No count chosen, so the game falls back on its own number of monsters.
        BattleMgr::getInstance().selectEnemyNum = 0;

        build("{layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: {size: [60, 1, 60], static: true}]}");
        // Five points at x = -20, -10, 0, 10 and 20, all at z = 5 and without a tag.
        for (int x = -20; x <= 20; x += 10)
            build(fmt::format("{{position: [{}, 0, 5], components: [qx_SpawnPoint]}}", x));
        writeContent("Prefab/StandIn.yaml", "layer: Monster\ncomponents: [Monster: {damage: 1}, MonsterDamageHandler]");
        battle.monsterRoot = SceneObject::create("MonsterRoot");
        battle.npcRoot = SceneObject::create("NpcRoot");
        battle.roleTemplateList = {{"10001", Template::find("Prefab/StandIn")}};
    }

    int monsters() const { return battle.monsterRoot->childCount(); }

    // This is built before the constructor's body runs, so the roots and templates are added to it
    // afterwards.
    SceneController& battle = build("components: [SceneController: {enabled: false}]").require<SceneController>();
};

TEST_F(ZombieWaveTest, HasEighteenMonstersOrEightyEightWithEightyChosen) {
    EXPECT_EQ(SceneController::zombieMonsterCount(), 18);
    BattleMgr::getInstance().selectEnemyNum = 80;
    // The chosen number is not the whole count: 80 makes 88.
    EXPECT_EQ(SceneController::zombieMonsterCount(), 88);
}

TEST_F(ZombieWaveTest, ReplacesEachMonsterFourSecondsAfterItsDeath) {
    for (int i = 0; i < SceneController::zombieMonsterCount(); ++i) battle.refMonster();
    // Lets the new monsters start before their health and state are used.
    step();
    ASSERT_EQ(monsters(), 18);
    // Ids count up from 200001, so eighteen calls end at 200018 and the child at index 3 is
    // 200004.
    EXPECT_EQ(battle.newMonsterId, 200018);

    Monster& dying = battle.monsterRoot->childAt(3)->require<Monster>();
    EXPECT_EQ(dying.monsterDamageHandler->MaxHealth(), 9) << "the record's";
    dying.die();
    stepSeconds(3.9f);
    EXPECT_EQ(battle.newMonsterId, 200018);
    // A tenth of a second before the four are up, the body still lies there and no new id has been
    // given out.
    EXPECT_TRUE(dying.object().active());
    stepSeconds(0.2f);
    EXPECT_EQ(monsters(), 18);
    // At 4.1 s the body has gone and its successor has come, which keeps the count at 18. The
    // entry for 200004 stays in the dictionary but no longer leads to a character.
    EXPECT_EQ(battle.newMonsterId, 200019);
    EXPECT_FALSE(battle.characterDic.at(200004));
}

TEST_F(ZombieWaveTest, MonstersHitHarderOnHarderGamesAndLateInTheGame) {
    struct Case {
        DifficultyLevel difficulty;
        int kills;
        float damage;
    };
    for (const auto [difficulty, kills, damage] :
         {Case{DifficultyLevel::Easy, 0, 0.5f}, Case{DifficultyLevel::Hard, 0, 2}, Case{DifficultyLevel::Normal, 50, 1},
          Case{DifficultyLevel::Normal, 60, 1.3f}}) {
        SCOPED_TRACE(kills);
        PlayerDataMgr::settings().difficulty = difficulty;
        BattleMgr::getInstance().kills = kills;
        battle.refMonster();
        step();
        // Monsters of earlier cases are still about, so the newest id picks the one made under
        // these settings.
        EXPECT_FLOAT_EQ(battle.characterDic.at(battle.newMonsterId)->object().require<Monster>().damage, damage);
    }
}

TEST_F(ZombieWaveTest, TheFirstThreeSecondsMonstersComeOnlyFromTheGreenAndRedPointsAndLaterFromAny) {
    build("{tag: Green, position: [-10, 0, -20], components: [qx_SpawnPoint]}");
    build("{tag: Red, position: [10, 0, -20], components: [qx_SpawnPoint]}");
    // The points that thirty monsters come from, by their x and z.
    const auto spawnedAt = [&](float clock) {
        // The clock is set by hand, so the limit of three seconds is tested without letting time
        // pass.
        BattleMgr::getInstance().gameLength = clock;
        // Thirty draws make it all but certain that both of two evenly drawn points turn up.
        for (int i = 0; i < 30; ++i) battle.refMonster();
        std::set<std::pair<int, int>> points;
        // Goes through a copy of the children, because destroyNow takes each monster out of the
        // list being walked.
        for (SceneObject* monster : std::vector(battle.monsterRoot->children())) {
            // Rounds to whole units so that positions can be compared exactly as members of a set.
            points.emplace(std::lround(monster->position().x), std::lround(monster->position().z));
            monster->destroyNow();
        }
        return points;
    };
    const std::set<std::pair<int, int>> greenAndRed{{-10, -20}, {10, -20}};
    EXPECT_EQ(spawnedAt(1), greenAndRed);
    EXPECT_EQ(spawnedAt(3), greenAndRed);
    // There are seven points in all, so more than four means that untagged ones are drawn too.
    EXPECT_GT(spawnedAt(4).size(), 4u);
}

/// A spawn point beside a car: what lands on the car is drawn again, so that every monster can come for the player.
TEST_F(ZombieWaveTest, NoMonsterStartsOnTopOfWhatStandsBesideASpawnPoint) {
    // At a clock of 1 this is the one tagged point, so all thirty monsters start here, within 1 of
    // z = -20.
    build("{tag: Green, position: [0, 0, -20], components: [qx_SpawnPoint: {radius: 1}]}");
    // The box reaches from z = -19.8 to -17.8 and so covers part of that circle. Its top is at
    // 0.9, which is why a height below 0.2 proves that a monster stands on the floor.
    build(
        "{layer: Building, position: [0, 0.45, -18.8], components: [BoxCollider: {size: [4, 0.9, 2], static: true}]}");
    // Added after the floor and the car, and followed by a step, so that the area can take in both
    // before any monster is placed.
    SceneObject::create("Area").add<NavArea>();
    battle.hero =
        build("{position: [0, 0, 20], components: [qx_FPPlayerEventHandler, qx_FPController: {enabled: false}]}")
            .require<qx_FPController>();
    step();
    BattleMgr::getInstance().gameLength = 1;
    for (int i = 0; i < 30; ++i) battle.refMonster();
    // Drawing again must not lose a monster: all thirty have to be there.
    ASSERT_EQ(monsters(), 30);
    for (const SceneObject* monster : battle.monsterRoot->children()) EXPECT_LT(monster->position().y, 0.2f);
}

TEST_F(ZombieWaveTest, SleepsMonstersFarFromThePlayerButNeverOneThatIsDying) {
    SceneObject& player = build("components: [qx_FPPlayerEventHandler, qx_FPController: {enabled: false}]");
    battle.hero = player.require<qx_FPController>();
    battle.refMonster();
    Monster& monster = battle.monsterRoot->childAt(0)->require<Monster>();
    struct Case {
        QualityLevel quality;
        float distance;
        int health;
        bool awake;
    };
    // One monster goes through the cases in turn. The second puts it to sleep, so the third also
    // checks that it wakes when near. The last repeats the second with no health left and expects
    // it to stay awake.
    for (const auto [quality, distance, health, awake] :
         {Case{QualityLevel::High, 45, 9, true}, Case{QualityLevel::Medium, 45, 9, false},
          Case{QualityLevel::Low, 29, 9, true}, Case{QualityLevel::Medium, 45, 0, true}}) {
        SCOPED_TRACE(distance);
        PlayerDataMgr::settings().graphicsQuality = quality;
        monster.object().setPosition({0, 10, distance});
        monster.monsterDamageHandler->setCurrentHealth(health);
        // Called directly, since the disabled controller makes no rounds of its own.
        battle.CheckCharacterOutRange();
        EXPECT_EQ(monster.object().activeSelf(), awake);
    }
}

TEST_F(ZombieWaveTest, OnTheMildStoresTheFierceKindsWaitForTheTwentiethKill) {
    Main::store = StoreType::Android;
    battle.roleTemplateList = {{"10001", Template::find("Prefab/StandIn")},
                               {"10007", Template::find("Prefab/StandIn")},
                               {"10013", Template::find("Prefab/StandIn")}};
    const auto kinds = [&](int kills) {
        BattleMgr::getInstance().kills = kills;
        std::set<int> drawn;
        // Forty draws, if the three kinds are equally likely, miss one of them less than once in a
        // million runs.
        for (int i = 0; i < 40; ++i) {
            battle.refMonster();
            drawn.insert(battle.characterDic.at(battle.newMonsterId)->object().require<Monster>().monsterPo.id);
        }
        return drawn;
    };
    EXPECT_EQ(kinds(19), (std::set{10001}));
    // The limit is inclusive: 19 kills still hold back 10007 and 10013, and the twentieth lets
    // them in.
    EXPECT_EQ(kinds(20), (std::set{10001, 10007, 10013}));

    // With just a fierce kind listed nothing would be left to draw at 0 kills, so the restriction
    // gives way and a monster still comes.
    battle.roleTemplateList = {{"10013", Template::find("Prefab/StandIn")}};
    EXPECT_EQ(kinds(0), (std::set{10013})) << "with none allowed, any";
}

/// Every large kind of the monster table, as the game makes it, leaves a weapon of the catalogue where it falls.
TEST_F(ZombieWaveTest, EachGiantLeavesAWeaponToPickUp) {
    // The catalogue has to be loaded first, as the item type of each pickup is looked up in it
    // below.
    WeaponMgr::getInstance().loadWeaponsXml();
    battle.object().add<qx_MPItemList>();
    int giants = 0;
    for (const MonsterPo& record : BasisXmlMgr::getInstance().monsterPoList) {
        if (record.type != MonsterDamageHandler::kGiant) continue;
        SCOPED_TRACE(record.file);
        ++giants;
        // A single entry leaves the draw no choice but this record.
        battle.roleTemplateList = {{std::to_string(record.id), Template::find("Prefab/Model/Monster/" + record.file)}};
        battle.refMonster();
        Monster& giant = battle.characterDic.at(battle.newMonsterId)->object().require<Monster>();
        // The giant has to start before it is hit.
        step();
        // Twice the record's health in one hit, so that it dies at once.
        giant.monsterDamageHandler->Damage({record.hp * 2.f, &giant.object(), DamageType::Bullet});
        stepSeconds(1);
        const auto pickups = World::findComponents<ItemPickup>();
        ASSERT_EQ(pickups.size(), 1u);
        EXPECT_TRUE(WeaponMgr::getInstance().getWeaponByItemType(pickups.front()->Type));
        // The weapon and the body are removed each round, so that the next giant's count of
        // pickups starts from none.
        pickups.front()->object().destroyNow();
        giant.object().destroyNow();
    }
    // Without this the test would pass on a table that has no giants at all.
    EXPECT_GT(giants, 0);
}

/// What a hit from each kind of source does to a monster that resists body hits and to an ordinary one.
TEST_F(ZombieWaveTest, BlastsAndGrenadesMakeEveryMonsterFlinchAndOtherTipsNone) {
    struct Case {
        const char* id;
        const char* source;
        bool flinches;
    };
    for (const auto [id, source, flinches] : {
             Case{"10013", "qx_Explosion", true},
             Case{"10013", "WeaponIconTip: {weaponIcon: Grenade}", true},
             Case{"10001", "WeaponIconTip: {weaponIcon: Incendiary Grenade}", true},
             Case{"10001", "WeaponIconTip: {weaponIcon: M4}", false},
         }) {
        SCOPED_TRACE(source);
        battle.roleTemplateList = {{id, Template::find("Prefab/StandIn")}};
        battle.refMonster();
        Monster& monster = battle.characterDic.at(battle.newMonsterId)->object().require<Monster>();
        step();
        // Inactive, so that the explosion does not go off by itself; the monster just looks at
        // what the hitter carries.
        SceneObject& hitter = build(fmt::format("{{active: false, components: [{}]}}", source));
        // Each case sends the same single point of bullet damage, so a difference in the reaction
        // can come from the source alone. The health must drop whether the monster flinches or
        // not.
        monster.monsterDamageHandler->Damage({1, &hitter, DamageType::Bullet});
        EXPECT_EQ(monster.fms->currentState() == CharacterStateType::HIT, flinches);
        EXPECT_LT(monster.monsterDamageHandler->CurrentHealth(), monster.monsterDamageHandler->MaxHealth());
        // Without an animator the reaction would never end.
        monster.object().destroyNow();
    }
}

/// A large count of monsters leaves a zombie game without insects, and stays chosen in the lobby; a team battle
/// after it still has its map's insects.
TEST_F(ZombieWaveTest, OnlyACrowdedZombieGameGoesWithoutInsects) {
    writeContent("Prefab/Model/Npc/Insect/Bug.yaml", "components: [Insect]");
    // The insect table is cut to one kind, whose prefab was written just above, so any insect
    // added is this one.
    BasisXmlMgr::getInstance().insectPoList = {InsectPo{.id = 1, .name = "Bug", .file = "Bug"}};
    ScenePo scene;
    scene.insectCount = 2;
    // The static pointer leads to a local variable, so it is emptied before the test returns.
    SceneController::currScenePo = &scene;
    BattleMgr::getInstance().selectEnemyNum = 80;

    battle.addInsect();
    EXPECT_EQ(battle.npcRoot->childCount(), 0) << "a zombie game of 80";

    // The 80 stays chosen and just the mode changes, so the insects that now appear show that the
    // count matters to zombie games alone.
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
    battle.addInsect();
    EXPECT_GT(battle.npcRoot->childCount(), 0) << "a team battle after it";
    SceneController::currScenePo = nullptr;
}

}  // namespace
}  // namespace qv
