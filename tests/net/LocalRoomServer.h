/*
 * Runs a RoomServer on its own temporary folder for as long as the object lives, so that a test
 * can connect to the address it reports; destruction raises the stop flag and deletes the folder.
 */
#pragma once

#include <unistd.h>

#include <fstream>
#include <thread>

#include "servers/rooms/RoomServer.h"

namespace qv::test {

/// The real room server on a free loopback port, in a thread of the test.
class LocalRoomServer {
public:
    explicit LocalRoomServer(const std::string& settings = "regions: {}")
        : folder_(makeFolder(settings)), server_(folder_, "127.0.0.1:0"), thread_([this] { server_.run(stop_); }) {}

    ~LocalRoomServer() {
        stop_ = true;
        std::filesystem::remove_all(folder_);
    }

    std::string address() const { return server_.address().text(); }

private:
    static std::filesystem::path makeFolder(const std::string& settings) {
        std::string name = std::filesystem::temp_directory_path() / "quorvane-rooms-XXXXXX";
        std::filesystem::path folder = mkdtemp(name.data());
        std::ofstream(folder / "settings.yaml") << settings;
        return folder;
    }

    std::filesystem::path folder_;
    rooms::RoomServer server_;
    std::atomic<bool> stop_ = false;
    // Declared last, so the thread starts once the server and the flag exist and is joined before
    // they are destroyed.
    std::jthread thread_;
};

}  // namespace qv::test
