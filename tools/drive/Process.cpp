/*
 * Runs a program as a child and exchanges lines with it over two pipes that replace its standard
 * input and output. finish() closes the input, reaps the child and keeps its status, after which
 * writeLine() throws.
 */
#include "tools/drive/Process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace qv {

Process::Process(const std::string& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& logFile) {
    const std::string file = content::programFolder() / program;
    std::vector<const char*> words{file.c_str()};
    for (const std::string& argument : arguments) words.push_back(argument.c_str());
    words.push_back(nullptr);

    // Writing to a child that has ended then fails with an error instead of killing this process.
    std::signal(SIGPIPE, SIG_IGN);
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0 || (id_ = fork()) < 0) {
        throw Error("cannot start {}", program);
    }
    if (id_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        if (!logFile.empty()) dup2(open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600), STDERR_FILENO);
        execv(file.c_str(), const_cast<char* const*>(words.data()));
        // Reached when execv fails; _exit leaves the stdio buffers copied from the parent
        // unflushed.
        _exit(127);
    }
    close(toChild[0]);
    // While this copy stayed open, readLine() would never see the end of the output.
    close(fromChild[1]);
    input_ = fdopen(toChild[1], "w");
    output_ = fdopen(fromChild[0], "r");
}

Process::~Process() {
    finish(SIGKILL);
    std::fclose(output_);
}

void Process::writeLine(const std::string& line) {
    if (status_) throw Error("the program has ended");
    std::fputs((line + '\n').c_str(), input_);
    std::fflush(input_);
}

std::optional<std::string> Process::readLine() {
    std::string line;
    for (int c; (c = std::fgetc(output_)) != EOF; line += static_cast<char>(c)) {
        if (c == '\n') return line;
    }
    // An unfinished last line is dropped.
    return std::nullopt;
}

std::string Process::awaitListening() {
    constexpr std::string_view kReady = "listening on ";
    while (const std::optional<std::string> line = readLine()) {
        if (line->starts_with(kReady)) return line->substr(kReady.size());
    }
    throw Error("the server ended before it was ready");
}

int Process::finish(int signal) {
    // A second call returns the kept status and signals nobody, as the id may be reused after the
    // wait.
    if (!status_) {
        if (signal != 0) kill(id_, signal);
        // Closed before the wait, so that a child reading to the end of its input can finish
        // unsignalled.
        std::fclose(input_);
        int status = 0;
        waitpid(id_, &status, 0);
        // A child ended by SIGKILL, signal 9, gives 137.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return *status_;
}

}  // namespace qv
