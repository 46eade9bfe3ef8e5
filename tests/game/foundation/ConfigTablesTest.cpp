/*
 * Tests the level lookup, the level formula and the loading of the scene and basis tables. The
 * table managers are singletons shared with other tests in the program, so a test that changes a
 * list keeps a copy and puts it back. Lookups are checked by pointer, which shows that they return
 * the stored entry itself.
 */
#include <gtest/gtest.h>

#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/config/SceneMgr.h"
#include "game/foundation/data/PlayerDataVo.h"

namespace qv {
namespace {

TEST(ConfigTables, ALevelIsTheNumberOfEntriesReachedButAtLeastOne) {
    struct Case {
        std::vector<double> table;
        double exp;
        int lv;
    };
    // With {0, 100, 300}, 100 reaches two entries and gives level 2, since equality counts as
    // reached. With -5 nothing is reached and the floor of 1 applies, as it does for an empty
    // table.
    const Case cases[] = {
        {{0, 100, 300}, 50, 1},  {{0, 100, 300}, 100, 2},  {{0, 100, 300}, 150, 2},
        {{0, 100, 300}, 300, 3}, {{0, 100, 300}, 1000, 3}, {{0, 100, 300}, -5, 1},
        {{40}, -1, 1},           {{40}, 5000, 1},          {{}, 250, 1},
        {{10, 20, 30}, 19.9, 1},
    };
    BasisXmlMgr& tables = BasisXmlMgr::getInstance();
    // The tables are read once a program: what comes after this test finds the real levels again.
    const std::vector<double> levels = tables.expList;
    for (const Case& c : cases) {
        tables.expList = c.table;
        EXPECT_EQ(tables.getLvByExp(c.exp), c.lv) << c.exp << " over " << c.table.size() << " entries";
    }
    // EXPECT failures do not leave the test, so this restore runs even after a wrong level.
    tables.expList = levels;
}

TEST(ConfigTables, TheLevelFormulaWrapsLikeItsIntegers) {
    // The values fit 15 * lv^3 + 75 * lv - 50 cut to 32 bits. Level 1000 gives 15000074950, less 3
    // * 2^32 is 2115173062; level 2000 lands in the negative half.
    const std::pair<int, int> cases[] = {{0, -50},           {1, 40},           {2, 220}, {3, 580}, {10, 15700},
                                         {1000, 2115173062}, {2000, -258934338}};
    for (const auto& [lv, exp] : cases) EXPECT_EQ(PlayerDataVo::getNextLvExp(lv), exp) << lv;
}

TEST(ConfigTables, TheTablesLoadOnceAndLookupsOutsideThemFindNothing) {
    SceneMgr& scenes = SceneMgr::getInstance();
    scenes.loadScenesData();
    ASSERT_GT(scenes.getSceneNum(), 1);
    const ScenePo* first = scenes.getSceneByIndex(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(scenes.getSceneById(first->id), first);
    EXPECT_EQ(scenes.getScenePoByScene(first->scene), first);
    EXPECT_EQ(scenes.getScenePoByScene("industrialplant"), nullptr) << "scene names are compared exactly";
    EXPECT_EQ(scenes.getSceneByIndex(-1), nullptr);
    // Indices run from 0 to the count less one, so the count itself is already outside.
    EXPECT_EQ(scenes.getSceneByIndex(scenes.getSceneNum()), nullptr);
    EXPECT_EQ(scenes.getSceneById(0), nullptr) << "0 is the lobbies' random entry";
    EXPECT_EQ(scenes.getSceneList().size(), static_cast<std::size_t>(scenes.getSceneNum()));
    scenes.loadScenesData();
    EXPECT_EQ(scenes.getSceneByIndex(0), first) << "a second load reads nothing";

    BasisXmlMgr& tables = BasisXmlMgr::getInstance();
    tables.loadTipLoadingData();
    ASSERT_FALSE(tables.monsterPoList.empty());
    const std::size_t tips = tables.tipLoadingList.size();
    const auto tasks = tables.taskList;
    // The emptied list is the marker: a second read would fill it again.
    tables.taskList.clear();
    tables.loadTipLoadingData();
    EXPECT_EQ(tables.tipLoadingList.size(), tips);
    EXPECT_TRUE(tables.taskList.empty()) << "the five tables are read together, once";
    EXPECT_EQ(tables.getMonsterPoById(tables.monsterPoList.front().id), &tables.monsterPoList.front());
    EXPECT_EQ(tables.getMonsterPoById(-1), nullptr);
    // Later loads do not refill the list, so the copy has to go back by hand.
    tables.taskList = tasks;
}

}  // namespace
}  // namespace qv
