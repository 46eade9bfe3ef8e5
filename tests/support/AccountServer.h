#pragma once

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/ScratchFolder.h"
#include "tools/drive/Process.h"

namespace qv {

/// The account server program, with a data folder of its own that outlives its restarts. Passwords are hashed
/// cheaply, so that tests may register many players.
class AccountServer {
public:
    AccountServer() { start(); }

    void start();
    /// Stops it as an operator would, or kills it outright with SIGKILL.
    void stop(int signal = SIGTERM);
    void restart() {
        stop();
        start();
    }

    /// HOST:PORT
    const std::string& address() const { return address_; }
    std::string url() const { return "https://" + address_ + "/Quorvane/"; }
    std::filesystem::path certificate() const { return data_.path() / "certificate.pem"; }
    const std::filesystem::path& folder() const { return data_.path(); }
    std::filesystem::path logFile() const { return data_.path() / "server.log"; }

private:
    ScratchFolder data_;
    std::unique_ptr<Process> process_;
    std::string address_;
};

/// Whether a file beneath the folder, or the file itself, holds the text anywhere in its bytes.
bool anyFileHolds(const std::filesystem::path& place, const std::string& text);

}  // namespace qv
