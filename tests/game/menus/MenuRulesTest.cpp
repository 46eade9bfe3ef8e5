/*
 * Checks the rules behind the menus by calling static functions of the views on hand-made records,
 * with no menu opened. The helpers build a record with just the fields that the rules read, and
 * several tests run a table of cases through one function and name the case in the failure
 * message. The state shared between tests is Main::platform: a test that sets it first creates a
 * PlatformBack, whose destructor restores it even when an assertion ends the test early.
 */
#include <gtest/gtest.h>

#include "game/foundation/Main.h"
#include "game/menus/PlayerDataView.h"
#include "game/menus/SettingView.h"
#include "game/menus/SingleplayerView.h"
#include "game/menus/TaskView.h"
#include "game/menus/WeaponView.h"

namespace qv {
namespace {

/// Puts back the platform that the program ran on before, for the tests that follow.
struct PlatformBack {
    // A copy would write the saved platform back a second time, at the end of its own life, so
    // copying is ruled out.
    PlatformBack(const PlatformBack&) = delete;
    PlatformBack& operator=(const PlatformBack&) = delete;
    PlatformBack() = default;
    ~PlatformBack() { Main::platform = before; }
    // Read when the object is constructed, so the object has to exist before the test assigns
    // Main::platform.
    PlatformType before = Main::platform;
};

WeaponPo weaponOf(WeaponSubType subType, int haveSight = 1, int type = WeaponEquipType::Primary) {
    WeaponPo weapon;
    // The id is the same for each weapon built here; the exclusion lists in the customizations
    // refer to it as "21".
    weapon.id = 21;
    weapon.type = type;
    weapon.subType = subType;
    weapon.haveSight = haveSight;
    return weapon;
}

// notEquipWeapon holds weapon ids separated by '|'; the empty default excludes no weapon.
CustomizePo customizeOf(CustomizeType type, int id, AccessoriesType accessories = AccessoriesType::None,
                        std::string notEquipWeapon = "") {
    CustomizePo record;
    record.type = type;
    record.id = id;
    record.accessoriesType = accessories;
    record.notEquipWeapon = std::move(notEquipWeapon);
    return record;
}

TEST(ArmouryRulesTest, SightsAndBarrelsAreListedOnlyForTheWeaponsThatTakeThem) {
    const CustomizePo optical = customizeOf(CustomizeType::Sight, 2001, AccessoriesType::Optical);
    // Differs from the optical sight above in its id alone, yet a pistol takes 2001 and not 2005:
    // that refusal goes by the id, not by the kind of accessory.
    const CustomizePo pistolBarred = customizeOf(CustomizeType::Sight, 2005, AccessoriesType::Optical);
    const CustomizePo sniperScope = customizeOf(CustomizeType::Sight, 2003, AccessoriesType::Sniper);
    const CustomizePo barrel = customizeOf(CustomizeType::Barrel, 3001);
    // 21 stands in the middle of the list, so the ids have to be split at '|' before they are
    // compared.
    const CustomizePo notForThis = customizeOf(CustomizeType::Sight, 2002, AccessoriesType::Optical, "7|21|30");
    // Names weapon 21 as well, but is still expected on the melee weapon: the exclusion list does
    // not hold back a camouflage.
    const CustomizePo camouflage = customizeOf(CustomizeType::Camo, 1001, AccessoriesType::None, "21");
    const struct {
        WeaponPo weapon;
        const CustomizePo& customize;
        bool listed;
    } cases[] = {
        {weaponOf(WeaponSubType::AssaultRifle), sniperScope, true},
        {weaponOf(WeaponSubType::AssaultRifle), barrel, true},
        {weaponOf(WeaponSubType::AssaultRifle), notForThis, false},
        {weaponOf(WeaponSubType::AssaultRifle, 0), optical, false},
        {weaponOf(WeaponSubType::AssaultRifle, 0), barrel, false},
        {weaponOf(WeaponSubType::Shotgun), optical, true},
        {weaponOf(WeaponSubType::Shotgun), sniperScope, false},
        {weaponOf(WeaponSubType::Shotgun), barrel, false},
        {weaponOf(WeaponSubType::Pistol), optical, true},
        {weaponOf(WeaponSubType::Pistol), pistolBarred, false},
        {weaponOf(WeaponSubType::SniperRifle), sniperScope, true},
        {weaponOf(WeaponSubType::SniperRifle), barrel, false},
        {weaponOf(WeaponSubType::Melee, 0, WeaponEquipType::Melee), camouflage, true},
    };
    for (const auto& [weapon, customize, listed] : cases) {
        EXPECT_EQ(WeaponView::fits(customize, weapon), listed)
            << "customization " << customize.id << " on a weapon of kind " << static_cast<int>(weapon.subType);
    }
}

TEST(ArmouryRulesTest, AttributeBarsStayWithinTheirFrameWhateverTheTableSays) {
    WeaponPo rifle = weaponOf(WeaponSubType::AssaultRifle);
    rifle.damage = 30;
    rifle.accuracy = 2.5f;
    rifle.range = 400;
    rifle.stability = 3;
    rifle.rateOfFire = 0.1f;
    rifle.clipSize = 30;
    rifle.reloadTime = 2.5f;
    const auto bars = WeaponView::attributesOf(rifle);
    // An assertion rather than an expectation, because the lines below index up to bars[6].
    ASSERT_EQ(bars.size(), 7u);
    EXPECT_EQ(bars[0].text, "30");
    EXPECT_EQ(bars[1].text, "4.5");
    EXPECT_FLOAT_EQ(bars[2].fill, 0.5f);
    // One shot each 0.1 s makes 60 / 0.1 = 600 a minute, and the bar is filled to 0.6. The text
    // goes on with a unit, so only its beginning is compared.
    EXPECT_TRUE(bars[4].text.starts_with("600 ")) << bars[4].text;
    EXPECT_FLOAT_EQ(bars[4].fill, 0.6f);
    EXPECT_TRUE(bars[6].text.starts_with("2.5 ")) << bars[6].text;

    // A melee weapon fires nothing, and a table may hold anything.
    WeaponPo odd = weaponOf(WeaponSubType::Melee, 0, WeaponEquipType::Melee);
    // Dividing 60 by this zero would give infinity, which the search for "inf" below would find in
    // the text.
    odd.rateOfFire = 0;
    odd.damage = 400;
    odd.accuracy = 9;
    // Negative on purpose, to try the lower end of the fill as the large damage tries the upper
    // one.
    odd.reloadTime = -1;
    for (const auto& bar : WeaponView::attributesOf(odd)) {
        EXPECT_GE(bar.fill, 0);
        EXPECT_LE(bar.fill, 1);
        EXPECT_EQ(bar.text.find("inf"), std::string::npos) << bar.text;
    }
}

// The result is cut, not rounded: 60 / 0.085 = 705.88 shows 705 and 60 / 0.7 = 85.7 shows 85. The
// space that ends each expected text keeps "85 " from matching a longer number such as 857.
TEST(ArmouryRulesTest, RoundsPerMinuteAreTheWholePartOfTheTablesIntervalNotOfItsNearestFloat) {
    // 0.3 s is a little more than 0.3 as a float, so a plain division lands just below 200.
    const struct {
        float interval;
        const char* shown;
    } cases[] = {{0.3f, "200 "},   {0.15f, "400 "}, {0.075f, "800 "}, {0.1f, "600 "},
                 {0.085f, "705 "}, {0.09f, "666 "}, {0.7f, "85 "}};
    WeaponPo gun = weaponOf(WeaponSubType::AssaultRifle);
    for (const auto& [interval, shown] : cases) {
        gun.rateOfFire = interval;
        const std::string text = WeaponView::attributesOf(gun)[4].text;
        EXPECT_TRUE(text.starts_with(shown)) << interval << " s gives " << text;
    }
}

// Valid choices run from 0 to options - 1, so 3 of 4 stands while 4 of 4 falls back to 1. An empty
// list gives the default too, although 1 is no valid index there.
TEST(SettingRulesTest, AStoredChoiceOutsideItsListReadsAsTheDefault) {
    const struct {
        int stored;
        std::size_t options;
        int shown;
    } cases[] = {{3, 4, 3}, {4, 4, 1}, {-1, 4, 1}, {10, 11, 10}, {11, 11, 1}, {0, 0, 1}};
    for (const auto& [stored, options, shown] : cases) {
        EXPECT_EQ(SettingView::withinList(stored, options, 1), shown) << stored << " of " << options;
    }
}

TEST(SettingRulesTest, SensitivityShowsItsShareOfTheDefaultBeforeItIsTruncated) {
    EXPECT_EQ(SettingView::sensitivityText(9), "100%");
    // 4.7 / 9 = 0.522, shown as 52%. Cutting 4.7 to 4 first would give 44%.
    EXPECT_EQ(SettingView::sensitivityText(4.7f), "52%");
    EXPECT_EQ(SettingView::sensitivityText(27), "300%");
}

TEST(RankingRulesTest, OrdersAreCopiesAndTheServersOrderStandsForKills) {
    std::vector<RankingVo> received(3);
    received[0] = {.name = "a", .winRate = 10, .kdRate = 3};
    received[1] = {.name = "b", .winRate = 50, .kdRate = 1};
    received[2] = {.name = "c", .winRate = 30, .kdRate = 2};
    const auto names = [](const std::vector<RankingVo>& rows) {
        std::string joined;
        for (const RankingVo& row : rows) joined += row.name;
        return joined;
    };
    EXPECT_EQ(names(PlayerDataView::ordered(received, RankingType::Kills)), "abc");
    EXPECT_EQ(names(PlayerDataView::ordered(received, RankingType::WinRate)), "bca");
    EXPECT_EQ(names(PlayerDataView::ordered(received, RankingType::KD)), "acb");
    // Sorting the received rows in place would lose the server's order, which the ranking by kills
    // still needs.
    EXPECT_EQ(names(received), "abc");
}

TEST(TaskRulesTest, FinishedTasksComeFirstAndEachGroupKeepsItsOrder) {
    std::vector<TaskPo> tasks(5);
    const TaskStateType states[] = {TaskStateType::NotFinished, TaskStateType::Finished, TaskStateType::NotFinished,
                                    TaskStateType::Finished, TaskStateType::Finished};
    // Ids 1 to 5 follow the starting order, so the ids after sorting show whether 2, 4, 5 and 1, 3
    // kept their order within their groups.
    for (int i = 0; i < 5; ++i) tasks[i] = {.id = i + 1, .state = states[i]};
    TaskView::sortByState(tasks);
    std::vector<int> ids;
    for (const TaskPo& task : tasks) ids.push_back(task.id);
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 5, 1, 3}));
}

TEST(TaskRulesTest, ARewardIsGoldOnAPhoneAndFiveHundredBanknotesAUnitElsewhere) {
    // Has to come before the first assignment to Main::platform.
    const PlatformBack back;
    const TaskPo task{.id = 1, .rewardNum = 4};
    Main::platform = PlatformType::Mobile;
    EXPECT_EQ(TaskView::rewardAmount(task), 4);
    Main::platform = PlatformType::PC;
    EXPECT_EQ(TaskView::rewardAmount(task), 2000);
}

TEST(LobbyRulesTest, BotChoicesAreOddCountsAndTheDesktopOffersEleven) {
    const PlatformBack back;
    Main::platform = PlatformType::Mobile;
    EXPECT_EQ(SingleplayerView::botNums(), (std::vector<int>{1, 3, 5, 7, 9}));
    for (int option = 0; option <= 5; ++option) {
        // Option 0 means no bots; option n takes element n - 1, so option 5 gives 9.
        const int expected = option == 0 ? 0 : SingleplayerView::botNums()[option - 1];
        EXPECT_EQ(SingleplayerView::botNumOf(option), expected) << option;
    }
    Main::platform = PlatformType::PC;
    EXPECT_EQ(SingleplayerView::botNums().back(), 11);
    // Option 6 reads the sixth element, which is 11 and is there on the desktop only.
    EXPECT_EQ(SingleplayerView::botNumOf(6), 11);
}

}  // namespace
}  // namespace qv
