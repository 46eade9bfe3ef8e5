#pragma once

#include <map>
#include <memory>
#include <set>

#include "servers/rooms/Room.h"

namespace qv::rooms {

/// The rooms of one application, version and region, and the peers who are looking at their list.
class Lobby {
public:
    explicit Lobby(Outlet& outlet) : outlet_(outlet) {}

    /// Sends the whole list now, and its changes from then on.
    void watch(net::LinkId link);
    void unwatch(net::LinkId link) { watchers_.erase(link); }

    Room* find(const std::string& name) const;
    bool full() const { return rooms_.size() >= net::limits::kElements; }
    void add(std::unique_ptr<Room> room);
    /// Notes that the room's listing differs; an empty room vanishes.
    void changed(Room& room);

    void sendChanges();
    void sendStates(double now);

private:
    Outlet& outlet_;
    std::map<std::string, std::unique_ptr<Room>> rooms_;
    std::set<net::LinkId> watchers_;
    std::set<std::string> changed_;
};

}  // namespace qv::rooms
