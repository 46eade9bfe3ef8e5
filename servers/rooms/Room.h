#pragma once

#include <deque>
#include <map>
#include <optional>

#include "net/wire/Sealing.h"
#include "servers/rooms/Outlet.h"

namespace qv::rooms {

/// The members of one match and what they share. It relays and remembers, and knows no rule of the game.
/// Whatever would outgrow its bounds throws `net::ProtocolError` and changes nothing.
class Room {
public:
    /// Also for a room with no maximum of its own.
    static constexpr int kMostMembers = 64;

    Room(Outlet& outlet, const net::CreateRoom& request, const std::optional<std::string>& password);

    const std::string& name() const { return state_.name; }
    bool empty() const { return state_.members.empty(); }
    bool full() const;
    bool opensWith(const std::optional<std::string>& password) const;
    net::RoomListing listing() const;

    /// The newcomer is told the room, then the buffered calls and the last states.
    net::MemberId admit(net::LinkId link, std::string name, net::Table properties);
    /// A member's buffered calls and states leave with it.
    void remove(net::MemberId member);

    void relay(net::MemberId sender, net::SendCall request);
    /// True when the lobby would show a difference.
    bool change(net::MemberId sender, net::RoomChange request);
    void change(net::MemberId sender, const net::MemberChange& request);
    /// `now` is in seconds, as for `sendStates`.
    void store(net::MemberId sender, net::States states, double now);
    /// Sends each member, in one packet, the states that the others have written since the last time, once the oldest
    /// of them has waited `kGatherSeconds`.
    void sendStates(double now);

    /// States that come close together leave together: the headers of a packet weigh as much as a player's state, and
    /// most of the server's work is in sending packets. This keeps a room of ten under 4 kB/s down for each player.
    static constexpr double kGatherSeconds = 0.003;

private:
    struct BufferedCall {
        net::MemberId sender = 0;
        net::Packet packet;
    };

    struct ViewState {
        net::Bytes bytes;
        net::MemberId writer = 0;
        bool settled = false;
        bool unsent = false;
    };

    void sendToOthers(net::MemberId sender, const net::ServerMessage& message);
    void buffer(BufferedCall call);
    void catchUp(net::LinkId link);
    void checkRoomFor(net::ViewId view) const;
    void sendStatesTo(net::MemberId member, net::LinkId link, bool settled);

    Outlet& outlet_;
    net::RoomState state_;
    std::vector<std::string> listedKeys_;
    std::optional<net::PasswordHash> password_;
    std::map<net::MemberId, net::LinkId> links_;
    net::MemberId lastId_ = 0;
    std::deque<BufferedCall> buffered_;
    std::size_t bufferedBytes_ = 0;
    std::map<net::ViewId, ViewState> views_;
    std::vector<net::ViewId> unsentViews_;
    double oldestUnsentAt_ = 0;
};

}  // namespace qv::rooms
