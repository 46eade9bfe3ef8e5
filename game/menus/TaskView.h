#pragma once

#include <set>

#include "game/foundation/config/TaskPo.h"
#include "game/foundation/ui/BaseView.h"

namespace qv {

/// The day's tasks with their progress. A finished task's reward is claimed from the account server, and the task
/// counts as claimed once the server has credited it.
class TaskView : public View<TaskView> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/TaskView/TaskView";
    static constexpr const char* kRewardListKey = "DayRewardList";
    /// Banknotes for each unit of a task's reward where there is no gold.
    static constexpr int kBanknotesPerReward = 500;

    void Open() override;
    void showViewInfo() override { showTaskList(); }
    void showTaskList();
    void onRewardClick(const TaskPo& task);

    /// What a task's reward is worth here: gold on a phone, banknotes elsewhere.
    static int rewardAmount(const TaskPo& task);
    /// Finished tasks first, each group in the order that it had.
    static void sortByState(std::vector<TaskPo>& tasks);

    void onWake() override;

private:
    void afterClaim();

    Handle<SceneObject> taskItem_;
    Handle<SceneObject> taskListGrid_;
    /// Claims sent and not yet answered: their buttons are dead.
    std::set<int> claiming_;
};

}  // namespace qv
