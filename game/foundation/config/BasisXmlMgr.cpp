/*
 * Reads five configuration tables into lists in memory and answers lookups on them. A small reader
 * function turns each row into its value, and one shared template appends those in table order.
 * Loading must come before the lookups, which otherwise find no monster and report level 1.
 */
#include "game/foundation/config/BasisXmlMgr.h"

#include <algorithm>

#include "engine/data/Table.h"

namespace qv {
namespace {

TipLoadingPo readTip(const Record& row) {
    return {row.integer("id"), row.textOrEmpty("tip")};
}

// The values fill the members by position, so a change to the order in MonsterPo must be repeated
// here.
MonsterPo readMonster(const Record& row) {
    return {row.integer("id"), row.integer("type"), row.text("name"), row.text("file"), row.integer("hp")};
}

InsectPo readInsect(const Record& row) {
    return {row.integer("id"), static_cast<MoveType>(row.integer("type")), row.single("speed"), row.text("name"),
            row.text("file")};
}

double readLevel(const Record& row) {
    return row.decimal("exp");
}

TaskPo readTask(const Record& row) {
    return {row.integer("id"), row.integer("type"), row.text("name"), row.integer("num"), row.integer("rewardNum")};
}

// Filling only an empty list prevents doubled rows when loading runs again because the tips were
// still empty.
template <class Po>
void loadOnce(std::vector<Po>& list, std::string_view table, Po (*read)(const Record&)) {
    if (list.empty()) readTable(table, [&](const Record& row) { list.push_back(read(row)); });
}

}  // namespace

BasisXmlMgr& BasisXmlMgr::getInstance() {
    static BasisXmlMgr instance;
    return instance;
}

void BasisXmlMgr::loadTipLoadingData() {
    // The five are read together, once: a table that is missing is not looked for again.
    if (!tipLoadingList.empty()) return;
    loadOnce(tipLoadingList, "tiploadings", readTip);
    loadOnce(monsterPoList, "monsters", readMonster);
    loadOnce(insectPoList, "insects", readInsect);
    loadOnce(expList, "exps", readLevel);
    loadOnce(taskList, "tasks", readTask);
}

const MonsterPo* BasisXmlMgr::getMonsterPoById(int id) const {
    const auto match = std::ranges::find(monsterPoList, id, &MonsterPo::id);
    return match != monsterPoList.end() ? &*match : nullptr;
}

int BasisXmlMgr::getLvByExp(double exp) const {
    // The list must be in ascending order. With entries 0, 100 and 300, a total of 99 gives level
    // 1, exactly 100 gives 2 and anything from 300 up gives 3; a total below the first entry is
    // raised to 1.
    return std::max(1, static_cast<int>(std::ranges::upper_bound(expList, exp) - expList.begin()));
}

}  // namespace qv
