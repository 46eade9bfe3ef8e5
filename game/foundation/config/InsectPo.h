#pragma once

#include <string>

namespace qv {

enum class MoveType { None = 0, Crawl = 1, Fly = 2, Jump = 3, Dragonfly = 4 };

/// A kind of ambient insect: one row of the table "insects".
struct InsectPo {
    int id = 0;
    MoveType type = MoveType::None;
    float speed = 0;
    std::string name;
    /// The template under "Prefab/Model/Npc/Insect/".
    std::string file;
};

}  // namespace qv
