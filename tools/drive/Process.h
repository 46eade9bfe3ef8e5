#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// One of the project's programs, running as a child that never outlives this object or this process.
class Process {
public:
    /// `program` lies beside the running one. Its standard error goes to `logFile`, or to ours when that is empty.
    Process(const std::string& program, const std::vector<std::string>& arguments,
            const std::filesystem::path& logFile = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    void writeLine(const std::string& line);
    /// Waits for it; nothing once the child has closed its output.
    std::optional<std::string> readLine();
    /// Waits until a server says that it is ready, and returns its HOST:PORT.
    std::string awaitListening();

    /// Closes its input, sends the signal unless that is 0, and waits. Returns the exit status, or 128 and the number
    /// of the signal that ended it.
    int finish(int signal = 0);

private:
    pid_t id_ = 0;
    std::FILE* input_ = nullptr;
    std::FILE* output_ = nullptr;
    std::optional<int> status_;
};

}  // namespace qv
