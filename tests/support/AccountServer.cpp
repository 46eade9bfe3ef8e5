/*
 * Runs the account server program as a child process and searches files for text. Starting waits
 * until the program reports its address, which can change with a restart because the system picks
 * the port; the data folder stays.
 */
#include "tests/support/AccountServer.h"

#include <csignal>
#include <fstream>
#include <iterator>

namespace qv {

void AccountServer::start() {
    // Appending keeps what earlier runs logged.
    process_ = std::make_unique<Process>("quorvane-accounts",
                                         std::vector<std::string>{"--data-dir", data_.path().string(), "--listen",
                                                                  "127.0.0.1:0", "--password-cost", "1"},
                                         logFile());
    address_ = process_->awaitListening();
}

void AccountServer::stop(int signal) {
    // A second stop finds no process and does nothing.
    if (process_) process_->finish(signal);
    process_.reset();
}

bool anyFileHolds(const std::filesystem::path& place, const std::string& text) {
    const auto holds = [&](const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
        return bytes.find(text) != std::string::npos;
    };
    // A plain file is handled first because the directory iterator throws on one.
    if (std::filesystem::is_regular_file(place)) return holds(place);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(place)) {
        if (entry.is_regular_file() && holds(entry.path())) return true;
    }
    return false;
}

}  // namespace qv
