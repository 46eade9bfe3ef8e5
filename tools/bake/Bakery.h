#pragma once

#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "tools/bake/Baker.h"
#include "tools/bake/Cache.h"
#include "tools/bake/Workspace.h"

namespace qv::bake {

/// Brings the baked folder up to date with the art sources.
///
/// A job is skipped while nothing that it read has changed, and copied from the cache when anyone has run it on the
/// same inputs. What no job writes any more is removed. One failing job does not stop the others.
class Bakery {
public:
    struct Summary {
        int baked = 0;
        int cached = 0;
        int unchanged = 0;
        std::vector<std::string> errors;
    };

    Bakery(Workspace workspace, std::span<const Baker> bakers);

    /// Runs the jobs whose name holds one of `filters`; all of them when there is none.
    Summary run(const std::vector<std::string>& filters = {});

private:
    struct Task {
        const Baker* baker;
        std::string source;
        std::string name;
    };

    std::vector<Task> findTasks() const;
    void removeOrphans(const std::vector<Task>& tasks) const;
    void runTask(const Task& task);
    int Summary::*update(const Task& task);
    Record bake(const Task& task, const std::string& key) const;
    bool restore(const Record& record) const;
    void removeOutputs(const Record& old, const Record& kept) const;

    bool inputsMatch(const Record& record);
    bool outputsExist(const Record& record) const;
    std::string digestOfInput(const std::string& input);
    std::filesystem::path recordFolder() const { return workspace_.baked / ".records"; }

    Workspace workspace_;
    std::span<const Baker> bakers_;
    Cache cache_;
    std::mutex mutex_;
    std::map<std::string, std::string> inputDigests_;
    Summary summary_;
};

}  // namespace qv::bake
