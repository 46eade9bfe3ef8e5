/*
 * Finds the jobs for the YAML sources of each baker and brings their outputs up to date in the
 * cheapest way that works. run() drops the leavings of sources that are gone, then runs the chosen
 * jobs stage by stage, in parallel within a stage. For each job, update() first compares the
 * record of its last run, then looks in the cache under a lock, and otherwise bakes. Threads share
 * summary_ and inputDigests_, both guarded by mutex_.
 */
#include "tools/bake/Bakery.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "tools/bake/Job.h"
#include "tools/bake/Parallel.h"

namespace qv::bake {
namespace fs = std::filesystem;
namespace {

/// Quicker jobs are not worth a line of output.
constexpr double kReportedSeconds = 0.5;

std::vector<fs::path> yamlFilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    // With an error code a missing folder gives an empty walk instead of an exception, so a baker
    // without sources and a first run without records both work.
    std::error_code noFolder;
    for (const auto& entry : fs::recursive_directory_iterator(folder, noFolder)) {
        if (entry.path().extension() == ".yaml") files.push_back(entry.path().lexically_relative(folder));
    }
    std::ranges::sort(files);
    return files;
}

std::string codeOf(const Baker& baker) {
    return fmt::format("{} {}", baker.version, baker.code);
}

bool isChosen(const std::string& name, const std::vector<std::string>& filters) {
    const auto occurs = [&](const std::string& filter) { return name.find(filter) != std::string::npos; };
    return filters.empty() || std::ranges::any_of(filters, occurs);
}

}  // namespace

Bakery::Bakery(Workspace workspace, std::span<const Baker> bakers)
    : workspace_(std::move(workspace)), bakers_(bakers), cache_(workspace_.cache) {}

Bakery::Summary Bakery::run(const std::vector<std::string>& filters) {
    summary_ = {};
    const std::vector<Task> tasks = findTasks();
    // This needs the tasks before filtering: with only the chosen ones, a filtered run would
    // delete the outputs of the others.
    removeOrphans(tasks);

    std::map<int, std::vector<Task>> stages;
    for (const Task& task : tasks) {
        if (isChosen(task.name, filters)) stages[task.baker->stage].push_back(task);
    }
    for (const auto& stage : stages) {
        // An earlier stage may have rewritten baked files that this one reads, so digests live for
        // one stage only.
        inputDigests_.clear();
        parallelFor(stage.second.size(), [&](size_t index) { runTask(stage.second[index]); });
    }
    std::ranges::sort(summary_.errors);
    return summary_;
}

std::vector<Bakery::Task> Bakery::findTasks() const {
    std::vector<Task> tasks;
    for (const Baker& baker : bakers_) {
        for (const fs::path& file : yamlFilesUnder(workspace_.content / baker.sources)) {
            // A folder named library, at any depth, gives no jobs, though a job may still read its
            // files.
            if (std::find(file.begin(), file.end(), "library") != file.end()) continue;
            tasks.push_back({&baker, baker.sources / file, (baker.outputs / file).replace_extension()});
        }
    }
    return tasks;
}

void Bakery::removeOrphans(const std::vector<Task>& tasks) const {
    for (const fs::path& source : yamlFilesUnder(recordFolder())) {
        if (std::ranges::find(tasks, source.string(), &Task::source) != tasks.end()) continue;
        removeOutputs(Record::parse(loadFile(recordFolder() / source).value_or("")), {});
        fs::remove(recordFolder() / source);
    }
}

void Bakery::runTask(const Task& task) {
    try {
        // Called before taking the mutex, which update() itself takes through digestOfInput().
        const auto counter = update(task);
        const std::scoped_lock guard(mutex_);
        ++(summary_.*counter);
    } catch (const std::exception& error) {
        const std::scoped_lock guard(mutex_);
        summary_.errors.push_back(fmt::format("{}: {}", task.name, error.what()));
    }
}

/// Returns the counter that the outcome belongs to.
int Bakery::Summary::*Bakery::update(const Task& task) {
    // The source's content is not in the key; it is checked with the other inputs, so one key can
    // have many records in the cache.
    const std::string key = digestOf(fmt::format("{} {} {}", task.source, codeOf(*task.baker), workspace_.draft));
    const fs::path recordFile = recordFolder() / task.source;
    const Record old = Record::parse(loadFile(recordFile).value_or(""));
    if (!workspace_.fresh && old.key == key && inputsMatch(old) && outputsExist(old)) return &Summary::unchanged;

    const auto install = [&](const Record& record) {
        removeOutputs(old, record);
        saveFile(recordFile, record.text());
    };
    // Another process may be baking the same job; once it lets go, its result can be found in the
    // cache below.
    const FileLock lock = cache_.lock(key);
    if (!workspace_.fresh) {
        for (const Record& record : cache_.records(key)) {
            // A record that could not be read parses to an empty key and is passed over here.
            if (record.key != key || !inputsMatch(record) || !restore(record)) continue;
            install(record);
            return &Summary::cached;
        }
    }
    install(bake(task, key));
    return &Summary::baked;
}

Record Bakery::bake(const Task& task, const std::string& key) const {
    const auto start = std::chrono::steady_clock::now();
    Job job(workspace_, task.source, task.name, codeOf(*task.baker));
    task.baker->bake(job);

    Record record{key, job.inputs(), {}};
    // Nothing is written until the baker has returned, so one that throws leaves the earlier
    // outputs in place.
    for (const auto& [path, bytes] : job.outputs()) {
        record.outputs[path] = digestOf(bytes);
        saveFile(workspace_.baked / path, bytes);
        if (!workspace_.fresh) cache_.save(record.outputs[path], bytes);
    }
    // The record goes in after its files, so whoever finds it can expect them too.
    if (!workspace_.fresh) cache_.add(record);

    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    if (taken.count() >= kReportedSeconds) fmt::print("{} ({:.1f} s)\n", task.name, taken.count());
    return record;
}

bool Bakery::restore(const Record& record) const {
    for (const auto& [path, digest] : record.outputs) {
        const std::optional<std::string> bytes = cache_.load(digest);
        // Cached bytes may be damaged or deleted; a mismatch makes the caller try another record
        // or bake.
        if (!bytes || digestOf(*bytes) != digest) return false;
        saveFile(workspace_.baked / path, *bytes);
    }
    return true;
}

/// A file whose bytes differ from the record's has been taken over by another job, and stays.
void Bakery::removeOutputs(const Record& old, const Record& kept) const {
    for (const auto& [path, digest] : old.outputs) {
        if (kept.outputs.contains(path)) continue;
        const fs::path file = workspace_.baked / path;
        if (digestOf(loadFile(file).value_or("")) == digest) fs::remove(file);
    }
}

bool Bakery::inputsMatch(const Record& record) {
    return std::ranges::all_of(record.inputs,
                               [&](const auto& input) { return digestOfInput(input.first) == input.second; });
}

bool Bakery::outputsExist(const Record& record) const {
    return std::ranges::all_of(record.outputs,
                               [&](const auto& output) { return fs::exists(workspace_.baked / output.first); });
}

std::string Bakery::digestOfInput(const std::string& input) {
    // The lock is held while reading, so an input is loaded once per stage however many jobs ask.
    const std::scoped_lock guard(mutex_);
    const auto [entry, isNew] = inputDigests_.try_emplace(input);
    if (isNew) entry->second = Job::inputDigest(loadFile(workspace_.inputFile(input)));
    return entry->second;
}

}  // namespace qv::bake
