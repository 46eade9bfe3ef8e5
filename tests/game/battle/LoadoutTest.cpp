/*
 * Checks what the battle puts into the player's inventory at a spawn. The fixture loads the weapon
 * table, stores a bag in the player data and makes a disabled scene controller the current one
 * with the rig as its hero. The tests then choose a mode, call setPlayerWeapon and count items by
 * name. Mode, kills, bag and arms-race table live in singletons, so what a test changes there has
 * to be put back or set anew.
 */
#include "game/battle/ArmsRaceMgr.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/player/qx_FPController.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// The local player's rig as the hero of a battle, with a bag of rifle, pistol, knife and grenade.
class LoadoutTest : public EngineTest {
protected:
    LoadoutTest() {
        WeaponMgr::getInstance().loadWeaponsXml();
        PlayerDataMgr& data = PlayerDataMgr::getInstance();
        data.playerDataVo = std::make_unique<PlayerDataVo>();
        data.settingVo = std::make_unique<SettingVo>();
        data.curBagId = 1;
        // Maps a slot to its weapon ids: 11 is the M4, 6 the pistol, 9 the knife and 8 the
        // grenade.
        data.playerDataVo->bagWeaponListDic[1] = {{1, {11}}, {2, {6}}, {3, {9}}, {4, {8}}};
        SceneController::instance = &battle;
        // Taken before the rig's own start would hand it to the battle.
        battle.hero = instantiate("Prefab/Model/Player/MainPlayerMobile", kZero, kNoRotation).get<qx_FPController>();
        step();
    }
    ~LoadoutTest() override { BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch; }

    const qx_PlayerInventory& inventory() const { return battle.hero->object().require<qx_PlayerInventory>(); }
    // The name must be that of a known item type, as the result of the lookup is dereferenced
    // unchecked.
    int count(const char* item) const { return inventory().count(*ItemType::find(item)); }

    // Initialized before the constructor's body, which relies on it when it sets the instance and
    // the hero.
    SceneController& battle =
        build("components: [qx_MPItemList, SceneController: {enabled: false}]").require<SceneController>();
};

TEST_F(LoadoutTest, EachModeGivesItsShareOfTheBagOnceWithSevenOrTwentyOneMagazinesSpare) {
    struct Case {
        GameModeType mode;
        int rifles, pistols, knives, grenades, rifleRounds, pistolRounds;
    };
    // Rounds are magazine size times spare magazines: 30 * 7 = 210 for the rifle, and 30 * 21 =
    // 630 in zombie mode. A weapon that the mode withholds brings no rounds either.
    for (const Case& expected : {
             Case{GameModeType::TeamDeathMatch, 1, 1, 1, 1, 30 * 7, 15 * 7},
             Case{GameModeType::PistolMatch, 0, 1, 1, 1, 0, 15 * 7},
             Case{GameModeType::Knives, 0, 0, 1, 0, 0, 0},
             Case{GameModeType::ZombieMode, 1, 1, 1, 1, 30 * 21, 15 * 21},
         }) {
        BattleMgr::getInstance().selectGameMode = expected.mode;
        // A spawn hands the loadout out twice; what the first gave is taken away again.
        battle.setPlayerWeapon();
        battle.setPlayerWeapon();
        const int mode = static_cast<int>(expected.mode);
        EXPECT_EQ(count("M4"), expected.rifles) << mode;
        EXPECT_EQ(count("Pistol"), expected.pistols) << mode;
        EXPECT_EQ(count("Knife"), expected.knives) << mode;
        EXPECT_EQ(count("Grenade"), expected.grenades) << mode;
        EXPECT_EQ(count("RifleAmmo"), expected.rifleRounds) << mode;
        EXPECT_EQ(count("PistolAmmo"), expected.pistolRounds) << mode;
    }
    EXPECT_EQ(battle.currPrimaryWeapon, ItemType::find("M4"));
}

/// Hears of the next arms-race weapon, as the battle view does.
struct NextStepEar : Tracked {
    // Registers its own address, so it must stay where it was created while it listens.
    NextStepEar() {
        MessagerMgr::getInstance().addMessageLister(this, MsgType::REF_NEXTSTEP_WEAPON, {this, &NextStepEar::hear});
    }
    // Keeps the first argument of each message, or -1 for one sent without arguments, so both the
    // number of messages and their content can be checked.
    void hear(MsgSender, const MsgArgs* args) { kills.push_back(args ? args->get<int>(0) : -1); }
    std::vector<int> kills;
};

TEST_F(LoadoutTest, AnArmsRaceSpawnGivesItsStepsWeaponHalfASecondLaterAndTellsTheBattleViewAlsoOffline) {
    BattleMgr& state = BattleMgr::getInstance();
    ArmsRaceMgr& ladder = ArmsRaceMgr::getInstance();
    const std::vector<ArmsRacePo> table = ladder.armsRaceList;
    // A row holds the step, the weapon id and the kills it takes. With 3 kills the second row
    // applies, as 2 is reached and 4 is not, which gives weapon 11, the M4.
    ladder.armsRaceList = {{1, 6, 0}, {2, 11, 2}, {3, 9, 4}};
    state.selectGameMode = GameModeType::ArmsRace;
    // The rig enters the battle, which starts its count afresh, and is handed its first step.
    stepSeconds(1);
    state.kills = 3;
    // Created after the first step was handed out, so it hears only the message of the spawn
    // below.
    const NextStepEar ear;

    battle.setPlayerWeapon();
    EXPECT_EQ(count("M4") + count("Pistol") + count("Knife"), 0) << "nothing before the half second";
    stepSeconds(0.6f);
    EXPECT_EQ(count("M4"), 1) << "the step of 3 kills";
    EXPECT_EQ(count("Pistol") + count("Knife") + count("Grenade"), 0) << "the bag plays no part";
    // Six magazines here, not the seven of a team deathmatch.
    EXPECT_EQ(count("RifleAmmo"), 30 * 6);
    EXPECT_EQ(ear.kills, std::vector<int>{3});

    state.kills = 0;
    // The table belongs to the singleton and would otherwise stay shortened for later tests.
    ladder.armsRaceList = table;
}

TEST_F(LoadoutTest, AnEmptyBagGetsTheRifleAndKeepsIt) {
    PlayerDataMgr::getInstance().getCurbagWeaponList().clear();
    battle.setPlayerWeapon();
    EXPECT_EQ(count("M4"), 1);
    EXPECT_EQ(count("RifleAmmo"), 30 * 7);
    // The rifle is written back to the stored bag as well, so the next spawn finds it there.
    EXPECT_EQ(PlayerDataMgr::getInstance().getCurbagWeaponList(), (BagWeaponList{{1, {11}}}));
}

}  // namespace
}  // namespace qv
