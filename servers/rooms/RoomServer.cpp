/*
 * Runs the room service on a socket. `run` is a single loop that hands the socket's events to the
 * service, lets it tick and then flushes; the service answers during those calls through `send`
 * and `expel`, as the server is its own `Outlet`. The key and the redirections are read once, at
 * construction.
 */
#include "servers/rooms/RoomServer.h"

#include <fstream>
#include <thread>

#include "engine/core/Content.h"
#include "engine/core/Data.h"
#include "engine/core/Log.h"

namespace qv::rooms {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// As many as ENet can number.
constexpr int kMostPeers = 4095;
/// Finer than the rooms gather their states, which leave at most this much later than they are due.
constexpr auto kTick = 1ms;
constexpr auto kLongestIdleWait = 50ms;

net::Socket listenOn(const std::string& text) {
    const std::optional<net::Address> address = net::Address::resolve(text);
    if (!address) throw Error("cannot listen on {}: expected HOST:PORT", text);
    try {
        return net::Socket::listening(*address, kMostPeers);
    } catch (const std::runtime_error& failure) {
        throw Error("cannot listen on {}: {}", text, failure.what());
    }
}

void makeKey(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    if (!out) throw Error("cannot write {}", file.string());
    // The rights are narrowed while the file is still empty, before the first byte of the seed is
    // written.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    for (const std::uint8_t byte : net::randomBytes(net::SealingKey::kSeedBytes)) out.put(static_cast<char>(byte));
}

net::SealingKey loadKey(const fs::path& file) {
    // A new seed is read back from the file as well, so the first start and later ones take the
    // same path.
    if (!fs::exists(file)) makeKey(file);
    const std::string seed = content::readFile(file);
    return net::SealingKey(net::Bytes(seed.begin(), seed.end()));
}

std::vector<net::Redirection> loadRedirections(const fs::path& file) {
    if (!fs::exists(file)) return {};
    const Data settings = Data::load(file);
    settings.allowKeys({"regions"});
    std::vector<net::Redirection> redirections;
    for (const auto& [code, address] : settings["regions"].entries()) {
        const std::optional<net::Region> region = net::regionByCode(code);
        if (!region) address.fail("there is no region \"" + code + '"');
        redirections.push_back({*region, address.text()});
    }
    return redirections;
}

}  // namespace

// `socket_` is declared before `service_` and so is built first: when the address cannot be had,
// this throws before a key file is made.
RoomServer::RoomServer(const fs::path& dataFolder, const std::string& listen)
    : socket_(listenOn(listen)),
      service_(*this, loadKey(dataFolder / "server.key"), loadRedirections(dataFolder / "settings.yaml")) {}

void RoomServer::run(const std::atomic<bool>& stop) {
    const auto started = std::chrono::steady_clock::now();
    while (!stop) {
        const auto tickBegan = std::chrono::steady_clock::now();
        const double now = std::chrono::duration<double>(tickBegan - started).count();
        for (const net::LinkEvent& event : socket_.poll()) service_.handle(event, now);
        service_.tick(now);
        socket_.flush();
        // Holds a round to at least 1 ms, so packets that arrive meanwhile are taken together by
        // the next poll. After a longer round it returns at once.
        std::this_thread::sleep_until(tickBegan + kTick);
        socket_.wait(kLongestIdleWait);
    }
}

void RoomServer::send(net::LinkId link, const net::Packet& packet) {
    socket_.send(link, packet);
}

void RoomServer::expel(net::LinkId link, std::string_view reason) {
    // The address is looked up while the link still exists. The reason goes to the log, not to the
    // peer.
    log::warning("Dropped {}: {}", socket_.peerAddress(link).text(), reason);
    socket_.abort(link);
}

}  // namespace qv::rooms
