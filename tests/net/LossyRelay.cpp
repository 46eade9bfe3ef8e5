/*
 * One thread carries datagrams between the clients and a server and spoils them on the way.
 * Forwarder reads what has arrived from either side, draws its loss, copies and lateness, and
 * queues it by due time until a later step sends it. The thread owns the Forwarder, so its state
 * needs no lock.
 */
#include "tests/net/LossyRelay.h"

#include <enet/enet.h>

#include <map>

#include "engine/core/Random.h"
#include "net/wire/Address.h"
#include "net/wire/Protocol.h"

namespace qv::test {
namespace {

using Clock = std::chrono::steady_clock;

ENetSocket loopbackSocket() {
    const ENetAddress anyPort{net::Address::resolve("127.0.0.1:0")->host, 0};
    const ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    enet_socket_bind(socket, &anyPort);
    // step() reads until nothing is left, which would hang on a blocking socket.
    enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1);
    return socket;
}

class Forwarder {
public:
    Forwarder(ENetSocket front, net::Address server, LossyRelay::Faults faults)
        : front_(front), server_{server.host, server.port}, faults_(faults), random_(faults.seed) {}

    ~Forwarder() {
        enet_socket_destroy(front_);
        for (const auto& [port, back] : backs_) enet_socket_destroy(back);
    }

    void step() {
        ENetAddress from;
        net::Bytes bytes;
        while (receive(front_, from, bytes)) {
            // With a socket for each client port the server sees distinct peers, and the socket a
            // reply comes in on tells whose it is.
            if (!backs_.contains(from.port)) backs_[from.port] = loopbackSocket();
            schedule({backs_[from.port], server_, bytes});
        }
        // A client is kept by its port alone, so its host is taken to be the server's: both must
        // share one address.
        for (const auto& [port, back] : backs_) {
            while (receive(back, from, bytes)) schedule({front_, {server_.host, port}, bytes});
        }
        for (; !due_.empty() && due_.begin()->first <= Clock::now(); due_.erase(due_.begin())) {
            Datagram& datagram = due_.begin()->second;
            const ENetBuffer buffer{datagram.bytes.data(), datagram.bytes.size()};
            enet_socket_send(datagram.through, &datagram.to, &buffer, 1);
        }
    }

private:
    struct Datagram {
        ENetSocket through;
        ENetAddress to;
        net::Bytes bytes;
    };

    static bool receive(ENetSocket socket, ENetAddress& from, net::Bytes& bytes) {
        bytes.resize(ENET_PROTOCOL_MAXIMUM_MTU);
        ENetBuffer buffer{bytes.data(), bytes.size()};
        // An error is negative and reads as no data, like an empty datagram.
        bytes.resize(std::max(enet_socket_receive(socket, &from, &buffer, 1), 0));
        return !bytes.empty();
    }

    void schedule(const Datagram& datagram) {
        if (random_.chance(faults_.loss)) return;
        for (int copies = random_.chance(faults_.duplication) ? 2 : 1; copies > 0; --copies) {
            // With a delay of 50 ms and a jitter of 20, datagrams read together may fall due after
            // 65 and 52 ms, so the second leaves first. A copy draws its own lateness.
            const std::chrono::milliseconds late(random_.integer(0, static_cast<int>(faults_.jitter.count())));
            due_.emplace(Clock::now() + faults_.delay + late, datagram);
        }
    }

    ENetSocket front_;
    ENetAddress server_;
    LossyRelay::Faults faults_;
    Random random_;
    /// The socket towards the server for each client's port.
    std::map<std::uint16_t, ENetSocket> backs_;
    std::multimap<Clock::time_point, Datagram> due_;
};

}  // namespace

LossyRelay::LossyRelay(const std::string& server, Faults faults) {
    const ENetSocket front = loopbackSocket();
    ENetAddress bound;
    // Reads back the port the system chose, so address_ is ready when the constructor returns.
    enet_socket_get_address(front, &bound);
    address_ = net::Address{bound.host, bound.port}.text();
    thread_ = std::jthread([=](const std::stop_token& stop) {
        Forwarder forwarder(front, net::Address::resolve(server).value(), faults);
        while (!stop.stop_requested()) {
            forwarder.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

}  // namespace qv::test
