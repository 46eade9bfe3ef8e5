/*
 * Keeps the client's copy of its room in step with the server, and passes calls and view states
 * between game and line. Local changes are merged into the copy at once and then sent; changes by
 * others arrive through the handlers, which merge them likewise. Outgoing states are thinned so
 * that a view at rest falls silent, while incoming ones are kept by view for a later `lastState`.
 */
#include <algorithm>
#include <utility>

#include "net/Client.h"

namespace qv::net {
namespace {

auto findMember(auto& room, MemberId id) {
    return std::ranges::find(room.members, id, &Member::id);
}

}  // namespace

// Points into the member list, which joining, leaving and entering a room alter, so look the
// member up again rather than keep the pointer.
const Member* Client::member(MemberId id) const {
    const auto found = findMember(room_, id);
    return found != room_.members.end() ? &*found : nullptr;
}

void Client::handle(RoomEntered& message) {
    expect(ClientState::JoiningRoom);
    // Establishes that the local member is in `room_`. The unchecked look-ups below and in
    // `setPlayerProperties` rely on it, and `MemberLeft` keeps it true by refusing the local id.
    if (findMember(message.room, message.you) == message.room.members.end()) throw ProtocolError("a room without us");
    room_ = std::move(message.room);
    localId_ = message.you;
    state_ = ClientState::InRoom;
    rooms_.clear();
    // Properties set while the join was under way were only stored, so they are sent now, once the
    // state says that we are in the room. The copy matters: `setPlayerProperties` merges its
    // argument into `playerProperties_` itself.
    if (member(localId_)->properties != playerProperties_) setPlayerProperties(Table(playerProperties_));
    roomJoined.emit();
}

void Client::handle(MemberJoined& message) {
    expect(ClientState::InRoom);
    room_.members.push_back(message.member);
    memberJoined.emit(message.member);
}

void Client::handle(MemberLeft& message) {
    const auto found = findMember(room_, message.member);
    if (found == room_.members.end() || message.member == localId_) throw ProtocolError("a stranger left the room");
    // Moved out before the erase, so handlers still get the whole record although the room no
    // longer lists the member.
    const Member leaver = std::move(*found);
    room_.members.erase(found);
    // Otherwise `lastState` would go on handing out states of views whose owner is gone.
    std::erase_if(received_, [&](const auto& entry) { return ownerOf(entry.first) == leaver.id; });
    memberLeft.emit(leaver);
}

void Client::setRoomProperties(const Table& changes) {
    if (!inRoom() || !isMaster()) return;
    Table listed = changes;
    listed.erase(kPasswordKey);
    room_.properties.merge(listed);
    // The receiver assigns the player limit unconditionally, so the current one goes along even
    // when only properties change.
    transmit(RoomChange{room_.maxPlayers, std::move(listed)});
}

void Client::setMaxPlayers(int maxPlayers) {
    if (!inRoom() || !isMaster()) return;
    room_.maxPlayers = maxPlayers;
    transmit(RoomChange{maxPlayers, {}});
}

void Client::handle(RoomChange& message) {
    expect(ClientState::InRoom);
    room_.maxPlayers = message.maxPlayers;
    room_.properties.merge(message.properties);
    roomChanged.emit();
}

void Client::setPlayerProperties(const Table& changes) {
    playerProperties_.merge(changes);
    // Outside a room the change is only remembered; `RoomEntered` catches up on it.
    if (!inRoom()) return;
    findMember(room_, localId_)->properties.merge(changes);
    transmit(MemberChange{localId_, changes});
}

void Client::handle(MemberChange& message) {
    const auto found = findMember(room_, message.member);
    // A change for an unknown member is ignored, not treated as a protocol error.
    if (found != room_.members.end()) found->properties.merge(message.properties);
}

void Client::send(Target target, const Call& call) {
    // Offline, nothing is transmitted, but the local delivery below still takes place.
    if (!inRoom() && !offline_) return;
    if (inRoom()) transmit(SendCall{target, call});
    if (target.includes(localId_, localId_, masterId())) {
        // What is said here has waited for nothing, whatever it answers.
        const std::optional<double> delivering = std::exchange(delivering_, std::nullopt);
        // Local delivery happens inside `send`, without a round trip, so handlers have run by the
        // time it returns and may themselves send.
        callReceived.emit(call, localId_);
        delivering_ = delivering;
    }
}

void Client::handle(RelayedCall& message) {
    expect(ClientState::InRoom);
    callReceived.emit(message.call, message.sender);
}

void Client::publish(std::vector<StateRecord> records) {
    if (!inRoom()) return;
    States moving{.settled = false};
    States resting{.settled = true};
    for (StateRecord& record : records) {
        Published& last = published_[record.view];
        // A changed state goes out as moving; the first repeat goes out once more as settled, and
        // further repeats are dropped. If the last state was 4, then 5, 5, 5, 7 gives moving 5,
        // resting 5, nothing, moving 7.
        if (record.state != last.state) {
            // Copied before the record is moved away on the next line.
            last = {record.state, false};
            moving.records.push_back(std::move(record));
        } else if (!std::exchange(last.settled, true)) {
            resting.records.push_back(std::move(record));
        }
    }
    if (!moving.records.empty()) transmit(std::move(moving));
    if (!resting.records.empty()) transmit(std::move(resting));
}

/// States travel in a lane of their own, so they may come before the room or the view that they belong to.
void Client::handle(States& message) {
    for (const StateRecord& record : message.records) {
        // Stored even outside a room, where no signal is emitted; a later state for the same view
        // replaces it.
        received_[record.view] = record.state;
        if (inRoom()) stateReceived.emit(record);
    }
}

const Bytes* Client::lastState(ViewId view) const {
    const auto found = received_.find(view);
    return found != received_.end() ? &found->second : nullptr;
}

}  // namespace qv::net
