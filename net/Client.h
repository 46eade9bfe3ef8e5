#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Signal.h"
#include "net/Settings.h"
#include "net/wire/Messages.h"

namespace qv::net {

class Line;

enum class ClientState { PeerCreated, Connecting, JoiningLobby, InLobby, JoiningRoom, InRoom, Disconnected };

std::string_view stateName(ClientState state);

struct NewRoom {
    std::string name;
    Table properties;
    /// The properties that the lobby shows, in this order.
    std::vector<std::string> listedKeys;
    /// Empty for a public room.
    std::string password;
};

/// A game's connection to the room server: the lobby, one room, its remote calls and its states.
///
/// What arrives takes effect only inside `poll`, in the order the server sent it, so the room is consistent for a whole
/// frame. A request that makes no sense in the present state does nothing. Leaving a room is `disconnect`.
class Client {
public:
    Client();
    ~Client();

    Settings settings;
    /// What the other members call this one; read on entering a room.
    std::string playerName = "Player";

    Signal<> lobbyJoined;
    /// Follows every `lobbyJoined`, and every change while in the lobby.
    Signal<> roomListChanged;
    Signal<> roomJoined;
    Signal<Refusal> roomRefused;
    Signal<const Member&> memberJoined;
    /// The member list and the master have already changed.
    Signal<const Member&> memberLeft;
    /// Someone else, the master, has changed the room's properties.
    Signal<> roomChanged;
    Signal<const Call&, MemberId> callReceived;
    Signal<const StateRecord&> stateReceived;

    /// Connects and joins the lobby of those with the same version, leaving any present connection first.
    void connect(std::string version);
    /// What was already sent still arrives.
    void disconnect();
    void poll();
    /// Sends what is queued now instead of at the next `poll`.
    void flush();

    /// While held, nothing that arrives takes effect, not even a change of members; the link stays alive.
    void setHeld(bool held) { held_ = held; }
    /// While something that has arrived takes effect: the real seconds that it waited here first, as it does while a
    /// level loads. 0 at any other time.
    double heldFor() const;

    /// Offline, the client is its own master and connects nowhere.
    void setOfflineMode(bool offline);
    bool offlineMode() const { return offline_; }

    ClientState state() const { return state_; }
    bool connected() const;
    bool inRoom() const { return state_ == ClientState::InRoom; }
    /// The round trip in milliseconds; 0 until it is known.
    int ping() const;
    /// The region of the present or last lobby.
    Region region() const { return region_; }

    // In the lobby. The first two tell whether the request went out.

    bool createRoom(const NewRoom& room);
    bool joinRoom(const std::string& name, const std::string& password = {});
    void checkPassword(const std::string& room, const std::string& password, Owner owner,
                       std::function<void(bool correct)> answer);
    const std::vector<RoomListing>& roomList() const { return rooms_; }

    // In a room.

    /// Null outside a room.
    const RoomState* room() const { return inRoom() ? &room_ : nullptr; }
    /// Null for one who is not in the room.
    const Member* member(MemberId id) const;
    int playerCount() const { return static_cast<int>(room_.members.size()); }
    /// Both are 0 outside a room.
    MemberId localId() const { return localId_; }
    MemberId masterId() const { return inRoom() ? room_.master() : 0; }
    bool isMaster() const { return offline_ || (inRoom() && localId_ == masterId()); }
    /// The master of a room that it is in, and not only because it plays offline.
    bool isRoomMaster() const { return inRoom() && isMaster(); }
    /// Whether this client writes the view's state.
    bool owns(ViewId view) const { return ownerOf(view) == kSceneOwner ? isMaster() : ownerOf(view) == localId_; }

    /// For the master only. The writer sees a change at once.
    void setRoomProperties(const Table& changes);
    void setMaxPlayers(int maxPlayers);
    /// Kept outside a room too, and taken into the next one.
    void setPlayerProperties(const Table& changes);

    /// When this client is among the receivers the call runs here before `send` returns, after it has been queued.
    void send(Target target, const Call& call);

    /// Offers the present states of this client's views. Only changes travel, and a last value travels reliably.
    void publish(std::vector<StateRecord> records);
    /// The last state received for a view, also for one that did not exist here at the time; null when there is none.
    const Bytes* lastState(ViewId view) const;

private:
    struct Published {
        Bytes state;
        bool settled = false;
    };

    void transmit(const ClientMessage& message);
    void hangUp();
    void chooseServer(const std::vector<Redirection>& elsewhere);
    void enterLobby(const std::vector<Redirection>& elsewhere);
    Bytes sealed(const std::string& password) const;
    void deliver(const Bytes& bytes);
    void expect(ClientState state) const;

    void handle(Greeting& message);
    void handle(RoomList& message);
    void handle(RoomEntered& message);
    void handle(RoomRefused& message);
    void handle(PasswordVerdict& message);
    void handle(MemberJoined& message);
    void handle(MemberLeft& message);
    void handle(RelayedCall& message);
    void handle(RoomChange& message);
    void handle(MemberChange& message);
    void handle(States& message);

    std::unique_ptr<Line> line_;
    std::vector<std::unique_ptr<Line>> closingLines_;
    struct Arrival {
        Bytes bytes;
        double time = 0;
    };

    std::deque<Arrival> arrived_;
    /// When what is taking effect now arrived; none outside that.
    std::optional<double> delivering_;
    ClientState state_ = ClientState::PeerCreated;
    bool held_ = false;
    bool offline_ = false;

    std::string version_;
    Region region_ = Region::eu;
    /// The name server's redirections, once they have been followed.
    std::optional<std::vector<Redirection>> followed_;
    Greeting greeting_;
    std::vector<RoomListing> rooms_;
    std::deque<std::function<void(bool)>> passwordAnswers_;

    RoomState room_;
    MemberId localId_ = 0;
    Table playerProperties_;
    std::map<ViewId, Published> published_;
    std::map<ViewId, Bytes> received_;
};

/// The game's client, polled at the beginning of every frame.
Client& client();

}  // namespace qv::net
