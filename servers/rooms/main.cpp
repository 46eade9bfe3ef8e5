/*
 * Starts the server from the command line and runs it until a signal sets `stopRequested`; a stop
 * exits with 0, a failure with 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "engine/core/Log.h"
#include "servers/rooms/RoomServer.h"

namespace {

std::atomic<bool> stopRequested = false;

void requestStop(int) {
    stopRequested = true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataFolder;
    std::string listen = "127.0.0.1:27960";
    CLI::App options("Quorvane's room server: keeps the lobby and the rooms, and relays between their players.");
    options.add_option("--data-dir", dataFolder, "Folder of the server's key and of its optional settings.yaml")
        ->required();
    options.add_option("--listen", listen, "HOST:PORT (UDP); port 0 picks a free one")->capture_default_str();
    CLI11_PARSE(options, argc, argv);

    // Installed before the server is built, so a signal during start-up makes `run` return at
    // once.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    try {
        qv::rooms::RoomServer server(dataFolder, listen);
        fmt::print("listening on {}\n", server.address().text());
        // Output to a pipe is buffered, and a waiting parent process would otherwise not see the
        // address yet.
        std::fflush(stdout);
        server.run(stopRequested);
        return 0;
    } catch (const std::exception& failure) {
        qv::log::error("{}", failure.what());
        return 1;
    }
}
