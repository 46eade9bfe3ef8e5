/*
 * Runs the account server as a process: reads the command line, prepares the data folder and the
 * certificate, then serves until SIGTERM or SIGINT arrives. A failure on the way is logged and
 * gives exit code 1.
 */
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "servers/accounts/HttpsServer.h"
#include "servers/accounts/Servlets.h"

namespace qv::accounts {
namespace {

struct Options {
    std::filesystem::path dataFolder;
    std::string listen = "127.0.0.1:8443";
    std::vector<std::string> names;
    Certificate certificate;
    Servlets::Options servlets;
};

void describeOptions(CLI::App& app, Options& options) {
    // Applies only to options added after it, so it has to come first; the help text then shows
    // their defaults.
    app.option_defaults()->always_capture_default();
    app.add_option("--data-dir", options.dataFolder, "Folder of the database and the certificate")->required();
    app.add_option("--listen", options.listen, "HOST:PORT; port 0 picks a free one");
    app.add_option("--name", options.names, "A further host name or address for the certificate of the first start");
    auto* certificate = app.add_option("--certificate", options.certificate.certificateFile,
                                       "A PEM certificate to use in place of the server's own");
    // Each of the two options needs the other, so the parser refuses a certificate without its key
    // and a key without its certificate.
    certificate->needs(app.add_option("--key", options.certificate.keyFile, "Its private key")->needs(certificate));
    app.add_option("--password-cost", options.servlets.passwordMegabytes, "Megabytes of memory for hashing a password")
        ->check(CLI::Range(1, 1024));
    app.add_option("--oldest-version", options.servlets.oldestVersion, "Older clients are told to update");
}

/// Blocked before any thread starts, these reach only the thread that waits for them.
sigset_t blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void serve(Options options) {
    // The last colon separates the port, so that an IPv6 address keeps its own: "[::1]:8443"
    // splits into "[::1]" and 8443.
    const std::size_t colon = options.listen.rfind(':');
    const std::string host = options.listen.substr(0, colon);
    const auto port = parseNumber<std::uint16_t>(options.listen.substr(colon + 1));
    // Without a colon the position wraps round to 0 and a bare "8443" would parse as a port, hence
    // the separate test.
    if (colon == std::string::npos || !port) throw Error("--listen needs HOST:PORT, not {}", options.listen);

    const sigset_t stopSignals = blockStopSignals();
    // Must precede the creation of any file: it leaves new folders and files, such as the
    // database, open to their owner alone.
    umask(S_IRWXG | S_IRWXO);
    create_directories(options.dataFolder);
    if (options.certificate.keyFile.empty()) {
        options.certificate = Certificate::inFolder(options.dataFolder, options.names);
    }
    options.servlets.databaseFile = options.dataFolder / "accounts.db";
    Servlets servlets(options.servlets);
    // Declared after the servlets and therefore destroyed before them, so the handler's pointer
    // stays valid for as long as the server exists.
    const HttpsServer server(options.certificate, host, *port, std::bind_front(&Servlets::handle, &servlets));

    fmt::print("listening on {}:{}\n", host, server.port());
    // Output to a pipe is buffered in blocks, so without this a program waiting for the line,
    // perhaps to learn a port chosen by the system, would not see it.
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace
}  // namespace qv::accounts

int main(int argc, char** argv) {
    CLI::App app("The account server of Quorvane", "quorvane-accounts");
    qv::accounts::Options options;
    qv::accounts::describeOptions(app, options);
    CLI11_PARSE(app, argc, argv);
    try {
        qv::accounts::serve(std::move(options));
    } catch (const std::exception& failure) {
        qv::log::error("{}", failure.what());
        return 1;
    }
    return 0;
}
