#pragma once

#include <optional>
#include <vector>

#include "game/foundation/config/TaskPo.h"

namespace qv {

/// The day's wins, kills and claimed tasks, which are counted on the device. An instance is a snapshot.
class DailyProgress {
public:
    DailyProgress();

    static void addBattle(bool won, int kills);
    static void markClaimed(int taskId);
    static void startNewDay();

    /// Nothing for a task of an unknown type.
    std::optional<int> countFor(const TaskPo& task) const;
    bool isFinished(const TaskPo& task) const;
    bool isClaimed(const TaskPo& task) const;

private:
    int wins_;
    int kills_;
    std::vector<int> claimed_;
};

}  // namespace qv
