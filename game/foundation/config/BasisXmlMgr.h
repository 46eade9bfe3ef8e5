#pragma once

#include <vector>

#include "game/foundation/config/InsectPo.h"
#include "game/foundation/config/MonsterPo.h"
#include "game/foundation/config/TaskPo.h"
#include "game/foundation/config/TipLoadingPo.h"

namespace qv {

/// The five basic tables. They are read once, so pointers to monsters and insects last for the run.
class BasisXmlMgr {
public:
    static BasisXmlMgr& getInstance();

    /// Loads all five.
    void loadTipLoadingData();

    const MonsterPo* getMonsterPoById(int id) const;
    /// How many entries of `expList` the total has reached, but at least 1.
    int getLvByExp(double exp) const;

    std::vector<TipLoadingPo> tipLoadingList;
    std::vector<MonsterPo> monsterPoList;
    std::vector<InsectPo> insectPoList;
    /// Entry k is the experience at which level k + 1 begins.
    std::vector<double> expList;
    std::vector<TaskPo> taskList;
};

}  // namespace qv
