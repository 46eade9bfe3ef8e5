/*
 * Leads each link from its greeting through a lobby into a room, and turns its bytes into calls on
 * them. `handle` passes received bytes to `receive`, which decodes them and picks the overload for
 * the message's type. Those overloads throw `ProtocolError` on a broken rule, and `receive`
 * answers by forgetting and expelling the peer. Peers share ownership of their lobby, but
 * `Peer::room` is a bare pointer to a room that the lobby keeps.
 */
#include "servers/rooms/RoomService.h"

namespace qv::rooms {
namespace {

using namespace net;

constexpr std::size_t kChallengeBytes = 16;
constexpr double kListIntervalSeconds = 0.1;

void checkName(const std::string& name) {
    if (name.size() > limits::kNameBytes) throw ProtocolError("a name too long");
}

}  // namespace

RoomService::RoomService(Outlet& outlet, SealingKey key, std::vector<Redirection> elsewhere)
    : outlet_(outlet), key_(key), elsewhere_(std::move(elsewhere)) {}

void RoomService::handle(const LinkEvent& event, double now) {
    now_ = now;
    const auto known = peers_.find(event.link);
    if (event.kind == LinkEvent::Kind::Received) {
        // Bytes from an unknown link are dropped, such as those still waiting in the same batch
        // when their peer was expelled.
        if (known != peers_.end()) receive(known->second, event.bytes);
        return;
    }
    // An opened link may carry an id that is still known; the former peer must then leave its room
    // before the new one is greeted.
    if (known != peers_.end()) forget(known->second);
    if (event.kind == LinkEvent::Kind::Opened) greet(event.link);
}

void RoomService::tick(double now) {
    // Decided once for all lobbies, because the next line moves the time on. With lists sent at
    // 2.00, a tick at 2.05 sends only states and one at 2.12 sends both.
    const bool listsAreDue = now - listsSentAt_ >= kListIntervalSeconds;
    if (listsAreDue) listsSentAt_ = now;
    for (const auto& [key, lobby] : lobbies_) {
        lobby->sendStates(now);
        if (listsAreDue) lobby->sendChanges();
    }
}

void RoomService::greet(LinkId link) {
    const Peer& peer = peers_[link] = {.link = link, .challenge = randomBytes(kChallengeBytes)};
    outlet_.send(link, packForClient(Greeting{key_.publicKey(), peer.challenge, elsewhere_}));
}

void RoomService::forget(Peer& peer) {
    if (peer.room) {
        peer.room->remove(peer.member);
        // This destroys the room if it is now empty, so `peer.room` must not be used afterwards.
        peer.lobby->changed(*peer.room);
    }
    if (peer.lobby) {
        peer.lobby->unwatch(peer.link);
        peer.lobby.reset();
        // A count of 1 is the map's own reference, which is why the peer's is reset first.
        if (lobbies_.at(peer.lobbyKey).use_count() == 1) lobbies_.erase(peer.lobbyKey);
    }
    // The id is copied because the original lies inside the element being erased. `peer` is
    // dangling from here on.
    peers_.erase(LinkId{peer.link});
}

void RoomService::receive(Peer& peer, ByteView bytes) {
    try {
        // Charged before decoding, so a flooding peer costs no unpacking.
        if (!peer.messages.spend(1, now_) || !peer.bytes.spend(static_cast<double>(bytes.size()), now_)) {
            throw ProtocolError("flooding");
        }
        ClientMessage message = unpackFromClient(bytes);
        std::visit([&](auto& request) { this->handle(peer, request); }, message);
    } catch (const ProtocolError& error) {
        const LinkId link = peer.link;
        forget(peer);
        outlet_.expel(link, error.what());
    }
}

Lobby& RoomService::lobbyOf(const Peer& peer) {
    // A peer in a room still holds its lobby, so the lobby pointer alone does not tell where it
    // is.
    if (!peer.lobby || peer.room) throw ProtocolError("a lobby request from outside the lobby");
    return *peer.lobby;
}

Room& RoomService::roomOf(const Peer& peer) {
    if (!peer.room) throw ProtocolError("a room request from outside a room");
    return *peer.room;
}

std::optional<std::string> RoomService::unseal(Peer& peer, const Bytes& sealed) const {
    if (sealed.empty()) return std::nullopt;
    if (!peer.passwords.spend(1, now_)) throw ProtocolError("guessing passwords");
    std::optional<std::string> password = key_.unseal(sealed, peer.challenge);
    // Returning nothing here would read as no password at all, and `CreateRoom` would then make an
    // open room.
    if (!password) throw ProtocolError("a password not sealed for this link");
    return password;
}

void RoomService::refuse(const Peer& peer, Refusal reason) {
    outlet_.send(peer.link, packForClient(RoomRefused{reason}));
}

void RoomService::enter(Peer& peer, Room& room, std::string name, Table properties) {
    checkName(name);
    // `peer.room` is set only after `admit` returns; if that throws, `forget` does not try to
    // remove a member who never entered.
    peer.member = room.admit(peer.link, std::move(name), std::move(properties));
    peer.room = &room;
    peer.lobby->unwatch(peer.link);
}

void RoomService::handle(Peer& peer, JoinLobby& request) {
    if (peer.lobby) throw ProtocolError("a second lobby");
    checkName(request.application);
    checkName(request.version);
    peer.lobbyKey = {std::move(request.application), std::move(request.version), request.region};
    std::shared_ptr<Lobby>& lobby = lobbies_[peer.lobbyKey];
    if (!lobby) lobby = std::make_shared<Lobby>(outlet_);
    peer.lobby = lobby;
    lobby->watch(peer.link);
}

void RoomService::handle(Peer& peer, CreateRoom& request) {
    Lobby& lobby = lobbyOf(peer);
    checkName(request.room);
    if (lobby.find(request.room)) return refuse(peer, Refusal::NameTaken);
    if (lobby.full()) return refuse(peer, Refusal::ServerFull);
    // Unsealed only after the refusals above, so a taken name costs no password attempt. The lobby
    // receives the room once its creator is inside; if anything throws before that, the room is
    // simply destroyed.
    auto room = std::make_unique<Room>(outlet_, request, unseal(peer, request.sealedPassword));
    enter(peer, *room, std::move(request.playerName), std::move(request.playerProperties));
    lobby.add(std::move(room));
}

void RoomService::handle(Peer& peer, JoinRoom& request) {
    Lobby& lobby = lobbyOf(peer);
    Room* room = lobby.find(request.room);
    if (!room) return refuse(peer, Refusal::NoSuchRoom);
    // Tested before the room's size, so a wrong password for a full room is answered with
    // `WrongPassword`.
    if (!room->opensWith(unseal(peer, request.sealedPassword))) return refuse(peer, Refusal::WrongPassword);
    if (room->full()) return refuse(peer, Refusal::RoomFull);
    enter(peer, *room, std::move(request.playerName), std::move(request.playerProperties));
    lobby.changed(*room);
}

void RoomService::handle(Peer& peer, CheckPassword& request) {
    const Room* room = lobbyOf(peer).find(request.room);
    // An unknown room gives the same answer as a wrong password, and spends no attempt.
    const bool correct = room && room->opensWith(unseal(peer, request.sealedPassword));
    outlet_.send(peer.link, packForClient(PasswordVerdict{correct}));
}

void RoomService::handle(Peer& peer, SendCall& request) {
    roomOf(peer).relay(peer.member, std::move(request));
}

void RoomService::handle(Peer& peer, RoomChange& request) {
    if (roomOf(peer).change(peer.member, std::move(request))) peer.lobby->changed(*peer.room);
}

void RoomService::handle(Peer& peer, MemberChange& request) {
    roomOf(peer).change(peer.member, request);
}

void RoomService::handle(Peer& peer, States& request) {
    roomOf(peer).store(peer.member, std::move(request), now_);
}

}  // namespace qv::rooms
