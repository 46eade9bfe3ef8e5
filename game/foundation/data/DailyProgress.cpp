/*
 * Keeps the day's wins, kills and claimed task ids in the device settings. The static methods
 * change the store directly, while the constructor copies all three values once. An instance made
 * before such a change therefore goes on answering with the old numbers, so make a new one after
 * it.
 */
#include "game/foundation/data/DailyProgress.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "game/foundation/data/StoredCounter.h"
#include "game/foundation/util/PrefsX.h"

namespace qv {
namespace {

constexpr const char* kWinsKey = "DayWinCount";
constexpr const char* kKillsKey = "DayKillCount";
constexpr const char* kClaimedKey = "DayRewardList";

}  // namespace

DailyProgress::DailyProgress()
    : wins_(StoredCounter(kWinsKey).load().get()),
      kills_(StoredCounter(kKillsKey).load().get()),
      claimed_(PrefsX::GetIntArray(kClaimedKey)) {}

void DailyProgress::addBattle(bool won, int kills) {
    const SettingsStore::Batch oneBattle(Device::settings());
    if (won) StoredCounter(kWinsKey).load().add(1);
    StoredCounter(kKillsKey).load().add(kills);
}

void DailyProgress::markClaimed(int taskId) {
    std::vector<int> claimed = PrefsX::GetIntArray(kClaimedKey);
    // Claiming the same task twice leaves one entry.
    if (std::ranges::find(claimed, taskId) != claimed.end()) return;
    claimed.push_back(taskId);
    PrefsX::SetIntArray(kClaimedKey, claimed);
}

void DailyProgress::startNewDay() {
    const SettingsStore::Batch newDay(Device::settings());
    for (const char* key : {kWinsKey, kKillsKey}) {
        // A counter that was never stored stays absent instead of being written as 0.
        if (Device::settings().has(key)) Device::settings().set(key, 0);
    }
    Device::settings().erase(kClaimedKey);
}

std::optional<int> DailyProgress::countFor(const TaskPo& task) const {
    switch (task.type) {
        case TaskPo::kWins: return wins_;
        case TaskPo::kKills: return kills_;
        default: return std::nullopt;
    }
}

bool DailyProgress::isFinished(const TaskPo& task) const {
    // An empty optional compares less than any number, so a task of an unknown type is never
    // finished, even with a `num` of 0.
    return countFor(task) >= task.num;
}

bool DailyProgress::isClaimed(const TaskPo& task) const {
    return std::ranges::count(claimed_, task.id) > 0;
}

}  // namespace qv
