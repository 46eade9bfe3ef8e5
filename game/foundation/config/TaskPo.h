#pragma once

#include <string>

namespace qv {

enum class TaskStateType { None = 0, NotFinished = 1, Finished = 2 };

/// A daily task: one row of the table "tasks".
struct TaskPo {
    static constexpr int kWins = 1;
    static constexpr int kKills = 2;

    int id = 0;
    /// What it counts: `kWins` or `kKills`.
    int type = 0;
    std::string name;
    /// The count that completes it.
    int num = 0;
    /// Gold on a phone; the desktop, which has no gold, pays banknotes for each unit.
    int rewardNum = 0;
    /// Set by the task view.
    TaskStateType state = TaskStateType::None;
};

}  // namespace qv
