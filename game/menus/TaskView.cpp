/*
 * Lists the daily tasks with progress taken from stored win and kill counters, and claims their
 * rewards through the account server. showTaskList recomputes each task's state and rebuilds the
 * rows from one hidden pattern row; opening the view and the steps of a claim go through it, so
 * the rows hold no state of their own. onRewardClick marks the task in claiming_, redraws and
 * sends the amount. The answer stores a credited claim first and then, if the view still exists,
 * clears the mark and ends in afterClaim.
 */
#include "game/menus/TaskView.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/data/DailyProgress.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/util/PrefsX.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "game/foundation/util/SoundUtil.h"

namespace qv {
namespace {

constexpr Color kYellow = Color::hex(0xffb31a);
constexpr Color kGreen = Color::hex(0x6fdc7a);
constexpr const char* kRowTexts[] = {"TxtId", "TxtTaskName", "TxtFinished", "RewardNum/Text"};

// A counter that was never stored counts as 0, so the row then reads 0 of the task's number.
int storedCount(std::string_view key) {
    return Device::settings().getInt(key).value_or(0);
}

}  // namespace

QV_COMPONENT(TaskView, BaseView) {}

// showTaskList dereferences the pattern row without a check, so this must have run before the list
// is first drawn.
void TaskView::onWake() {
    taskItem_ = &object().child("TaskItem");
    taskItem_->setActive(false);
    taskListGrid_ = &object().child("TaskListScrollView/Viewport/Content");
}

void TaskView::Open() {
    if (isOpen()) return;
    viewTitle = LocalizationText::GetText("Task");
    object().setActive(true);
    showViewInfo();
}

// A rewardNum of 3 is 3 gold on mobile and 3 * 500 = 1500 banknotes elsewhere; the row shows the
// same amount that is sent.
int TaskView::rewardAmount(const TaskPo& task) {
    return Main::isMobile() ? task.rewardNum : task.rewardNum * kBanknotesPerReward;
}

// The descending order puts finished tasks on top only as long as Finished compares greater than
// NotFinished.
void TaskView::sortByState(std::vector<TaskPo>& tasks) {
    std::ranges::stable_sort(tasks, [](const TaskPo& a, const TaskPo& b) { return a.state > b.state; });
}

void TaskView::showTaskList() {
    SceneObjectUtil::removeAllChild(taskListGrid_.get());
    const int wins = storedCount("DayWinCount");
    const int kills = storedCount("DayKillCount");
    const std::vector<int> claimed = PrefsX::GetIntArray(kRewardListKey);

    // A reference to the table's own list: the states and the order written below stay in it after
    // this call.
    std::vector<TaskPo>& tasks = BasisXmlMgr::getInstance().taskList;
    for (TaskPo& task : tasks) {
        // Reaching the number exactly is enough: 5 wins finish a task of 5. A task of another type
        // is never done.
        const bool done =
            (task.type == TaskPo::kWins && wins >= task.num) || (task.type == TaskPo::kKills && kills >= task.num);
        task.state = done ? TaskStateType::Finished : TaskStateType::NotFinished;
    }
    sortByState(tasks);

    for (std::size_t index = 0; index < tasks.size(); ++index) {
        const TaskPo& task = tasks[index];
        SceneObject& row = instantiateLike(*taskItem_, taskListGrid_.get());
        row.setActive(true);
        row.setName(std::to_string(index));
        row.require<ui::Text>("TxtId").text = std::to_string(task.id);
        if (task.type == TaskPo::kWins || task.type == TaskPo::kKills) {
            const bool byWins = task.type == TaskPo::kWins;
            row.require<ui::Text>("TxtTaskName").text =
                LocalizationText::Format(byWins ? "DayWins" : "DayKills", task.num);
            row.require<ui::Text>("TxtFinished").text = fmt::format("{}/{}", byWins ? wins : kills, task.num);
        }
        row.require<ui::Text>("RewardNum/Text").text = std::to_string(rewardAmount(task));
        row.child("RewardNum/ImgGold").setActive(Main::isMobile());
        row.child("RewardNum/ImgBanknote").setActive(!Main::isMobile());

        const bool finished = task.state == TaskStateType::Finished;
        const bool isClaimed = finished && std::ranges::find(claimed, task.id) != claimed.end();
        // While a claim waits for its answer the button is dead, though its label still reads
        // Reward.
        const bool claimable = finished && !isClaimed && !claiming_.contains(task.id);
        ui::Button& button = row.require<ui::Button>("BtnReward");
        button.interactable = claimable;
        row.child("BtnReward/Finished").setActive(claimable);
        auto& label = row.require<ui::Text>("BtnReward/Text");
        label.text = LocalizationText::GetText(!finished ? "NotFinished" : isClaimed ? "Claimed" : "Reward");
        label.color = isClaimed ? kYellow : kWhite;
        const Color rowColor = isClaimed ? kYellow : finished ? kGreen : kWhite;
        for (const char* path : kRowTexts) row.require<ui::Text>(path).color = rowColor;

        // The handler keeps its own copy because the next redraw sorts the list in place, and a
        // reference could then mean another task.
        const TaskPo record = task;
        button.clicked.connect(this, [this, record] { onRewardClick(record); });
    }
}

void TaskView::onRewardClick(const TaskPo& task) {
    SoundUtil::playUISound("click");
    if (!Device::isOnline()) {
        PopupMsgBox::Show("", LocalizationText::GetText("Msg_6"));
        return;
    }
    // Taken out before the redraw, which removes the clicked row whose handler owns the record
    // that task refers to; nothing after showTaskList may read task.
    const int amount = rewardAmount(task);
    const int id = task.id;
    // Captures the id and not the view, so it can still run when the view has gone.
    const auto storeClaim = [id] { DailyProgress::markClaimed(id); };
    // With nothing to credit, the claim is stored at once and the server is not asked.
    if (amount <= 0) {
        storeClaim();
        showTaskList();
        MessagerMgr::getInstance().sendMessage(this, MsgType::CHECK_TASK_STATE);
        return;
    }
    // Marked before the redraw, so that the new row comes up with a dead button and cannot send
    // the claim twice.
    claiming_.insert(id);
    LoadingBox& busy = LoadingBox::getInstance();
    busy.Open();
    busy.setTxtTips(LocalizationText::GetText("Reward"));
    showTaskList();
    const auto stat = Main::isMobile() ? UserMsgController::kTaskGoldReward : UserMsgController::kBanknoteReward;
    Handle<TaskView> self = this;
    UserMsgController::getInstance().sendADSuccessfully(stat, amount, [self, id, storeClaim](bool credited) {
        // The claim is kept only for what the server has really credited, even if the view has gone meanwhile.
        if (credited) storeClaim();
        if (!self) return;
        // Cleared whatever the answer: after a refusal the redraw offers the reward again, after a
        // credit the stored id shows it as claimed.
        self->claiming_.erase(id);
        self->afterClaim();
    });
}

// The message goes out last, when the stored claims and the rows already agree.
void TaskView::afterClaim() {
    showTaskList();
    LoadingBox::getInstance().Close();
    MessagerMgr::getInstance().sendMessage(this, MsgType::CHECK_TASK_STATE);
}

}  // namespace qv
