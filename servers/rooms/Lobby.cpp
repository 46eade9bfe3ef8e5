/*
 * Owns the rooms by name and keeps watching links informed: a full list when they start to watch,
 * then only the changes, gathered until sendChanges runs.
 */
#include "servers/rooms/Lobby.h"

#include <utility>

namespace qv::rooms {

void Lobby::watch(net::LinkId link) {
    net::RoomList list;
    for (const auto& [name, room] : rooms_) list.changed.push_back(room->listing());
    outlet_.send(link, net::packForClient(std::move(list)));
    watchers_.insert(link);
}

Room* Lobby::find(const std::string& name) const {
    const auto found = rooms_.find(name);
    return found != rooms_.end() ? found->second.get() : nullptr;
}

void Lobby::add(std::unique_ptr<Room> room) {
    // Taken before the pointer is moved away, since the room is still needed afterwards.
    Room& added = *room;
    rooms_[added.name()] = std::move(room);
    changed(added);
}

// An empty room is destroyed here, so the caller must not use its reference afterwards.
void Lobby::changed(Room& room) {
    // A copy, since erasing the room ends its own name.
    const std::string name = room.name();  // NOLINT(performance-unnecessary-copy-initialization)
    changed_.insert(name);
    if (room.empty()) rooms_.erase(name);
    // Sending as soon as the limit is reached keeps one list from outgrowing it.
    if (changed_.size() == net::limits::kElements) sendChanges();
}

void Lobby::sendChanges() {
    if (changed_.empty()) return;
    net::RoomList list;
    // Only names were gathered, so what is sent is the state now: a room that came and went in
    // between is reported as removed.
    for (const std::string& name : std::exchange(changed_, {})) {
        if (const Room* room = find(name)) {
            list.changed.push_back(room->listing());
        } else {
            list.removed.push_back(name);
        }
    }
    const net::Packet packet = net::packForClient(std::move(list));
    for (const net::LinkId link : watchers_) outlet_.send(link, packet);
}

void Lobby::sendStates(double now) {
    for (const auto& [name, room] : rooms_) room->sendStates(now);
}

}  // namespace qv::rooms
