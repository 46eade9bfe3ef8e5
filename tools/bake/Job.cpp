/*
 * Gives a baker its files and notes the digest of what it reads, which Bakery later compares to
 * decide whether to run the job again. Reads pass through tryRead(); outputs stay in memory until
 * Bakery::bake() saves them.
 */
#include "tools/bake/Job.h"

#include <stdexcept>

#include "tools/bake/Cache.h"

namespace qv::bake {

Job::Job(const Workspace& workspace, std::string sourcePath, std::string name, std::string code)
    : workspace_(workspace), sourcePath_(std::move(sourcePath)), name_(std::move(name)), code_(std::move(code)) {}

Data Job::source() {
    return data(sourcePath_);
}

Data Job::data(const std::string& path) {
    auto found = parsed_.find(path);
    if (found == parsed_.end()) found = parsed_.emplace(path, Data::parse(content(path), path)).first;
    return found->second;
}

std::string Job::content(const std::string& path) {
    return read(Workspace::contentInput(path));
}

std::string Job::baked(const std::string& path) {
    return read(Workspace::bakedInput(path));
}

void Job::write(const std::string& path, std::string bytes) {
    outputs_[path] = std::move(bytes);
}

std::string Job::remember(std::string_view inputs, const std::function<std::string()>& compute) const {
    if (workspace_.fresh) return compute();
    const Cache cache(workspace_.cache);
    // The code is part of the key, so a changed baker recomputes its steps. The prefix keeps step
    // keys apart from the plain digests that name outputs and jobs in the same folders.
    const std::string key = "step-" + digestOf(code_ + '\n' + std::string(inputs));
    const FileLock lock = cache.lock(key);
    if (std::optional<std::string> known = cache.load(key)) return std::move(*known);
    std::string result = compute();
    cache.save(key, result);
    return result;
}

std::string Job::inputDigest(const std::optional<std::string>& bytes) {
    // No digest can equal this word, as digests are 32 hexadecimal digits.
    return bytes ? digestOf(*bytes) : "absent";
}

std::optional<std::string> Job::tryRead(const std::string& input) {
    std::optional<std::string> bytes = loadFile(workspace_.inputFile(input));
    // Noted even when the file is missing, before read() throws.
    inputs_[input] = inputDigest(bytes);
    return bytes;
}

std::string Job::read(const std::string& input) {
    std::optional<std::string> bytes = tryRead(input);
    if (!bytes) throw std::runtime_error("cannot read " + input);
    return std::move(*bytes);
}

}  // namespace qv::bake
