#pragma once

#include <string>

namespace qv {

/// A kind of monster: one row of the table "monsters".
struct MonsterPo {
    int id = 0;
    /// Types 2 and 3 differ in their hit reactions and drops.
    int type = 0;
    /// A text key.
    std::string name;
    /// The template under "Prefab/Model/Monster/".
    std::string file;
    int hp = 0;
};

}  // namespace qv
