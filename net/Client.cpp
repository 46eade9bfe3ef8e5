/*
 * Runs the connection to the room server: `poll` takes what the line has received, queues it with
 * its time, and hands each message to the `handle` overload for its type. Holding stops only the
 * delivery, so the queue grows meanwhile. A broken protocol, an ended line or an overfull queue
 * all lead to `disconnect`.
 */
#include "net/Client.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "net/Line.h"

namespace qv::net {
namespace {

/// More than minutes of the busiest room; only a load that never ends gets there.
constexpr std::size_t kMostHeldMessages = 100'000;

}  // namespace

std::string_view stateName(ClientState state) {
    // The names must stay in the order of the enumerators, whose values index them.
    constexpr std::string_view kNames[] = {"PeerCreated", "Connecting", "JoiningLobby", "InLobby",
                                           "JoiningRoom", "InRoom",     "Disconnected"};
    return kNames[static_cast<int>(state)];
}

Client& client() {
    static Client instance;
    // An engine that is shut down and started again, as between tests, begins a life of its own.
    static Owner polledFor(static_cast<const Tracked*>(nullptr));
    if (!polledFor.alive()) {
        polledFor = Owner::forever();
        World::frameBegan().connect(polledFor, [] { instance.poll(); });
    }
    return instance;
}

// Defined here because destroying a `unique_ptr<Line>` needs the complete type, which the header
// only declares.
Client::Client() = default;
Client::~Client() = default;

void Client::connect(std::string version) {
    if (offline_) return;
    disconnect();
    // `disconnect` returns early without a line, so a hold set before connecting is cleared here.
    held_ = false;
    version_ = std::move(version);
    line_ = std::make_unique<Line>(std::vector{settings.nameServer});
    state_ = ClientState::Connecting;
}

void Client::disconnect() {
    if (!line_) return;
    hangUp();
    state_ = ClientState::Disconnected;
    held_ = false;
    followed_.reset();
    rooms_.clear();
    passwordAnswers_.clear();
    room_ = {};
    localId_ = 0;
    published_.clear();
    received_.clear();
}

void Client::hangUp() {
    line_->close();
    // The line is kept until it reports its end, and `poll` then drops it.
    closingLines_.push_back(std::move(line_));
    arrived_.clear();
}

void Client::poll() {
    std::erase_if(closingLines_, [](const auto& line) { return line->ended(); });
    if (!line_) return;

    // Asked first, so that what came just before the end is still delivered.
    const Line* const endedLine = line_->ended() ? line_.get() : nullptr;
    for (Bytes& bytes : line_->receive()) arrived_.push_back({std::move(bytes), Time::realNow()});
    while (!held_ && !arrived_.empty()) {
        // Moved out first, because a handler may disconnect and so clear the queue.
        const Arrival next = std::move(arrived_.front());
        arrived_.pop_front();
        delivering_ = next.time;
        deliver(next.bytes);
        delivering_.reset();
    }
    // While held, an ended line is kept until its messages have been delivered. The comparison
    // spares a new line that a handler has opened in place of the ended one.
    if ((!held_ && line_.get() == endedLine) || arrived_.size() > kMostHeldMessages) disconnect();
    flush();
}

void Client::deliver(const Bytes& bytes) {
    // Catches errors from unpacking and from the handlers alike, such as a message that `expect`
    // refuses.
    try {
        ServerMessage message = unpackFromServer(bytes);
        std::visit([this](auto& content) { handle(content); }, message);
    } catch (const ProtocolError& error) {
        log::warning("Leaving the room server: {}", error.what());
        disconnect();
    }
}

void Client::expect(ClientState state) const {
    if (state_ != state) throw ProtocolError("a message out of turn");
}

void Client::transmit(const ClientMessage& message) {
    if (line_) line_->send(packForServer(message));
}

void Client::flush() {
    if (line_) line_->flush();
}

void Client::setOfflineMode(bool offline) {
    if (offline) disconnect();
    offline_ = offline;
}

bool Client::connected() const {
    return line_ && state_ != ClientState::Connecting;
}

double Client::heldFor() const {
    return delivering_ ? std::max(0.0, Time::realNow() - *delivering_) : 0;
}

int Client::ping() const {
    return line_ ? line_->roundTrip() : 0;
}

}  // namespace qv::net
