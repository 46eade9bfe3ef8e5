#pragma once

#include <variant>

#include "net/wire/Records.h"
#include "net/wire/Region.h"

/// Everything that a client and the room server say to each other. One message travels in one packet.
namespace qv::net {

// From a client.

struct JoinLobby {
    std::string application;
    std::string version;
    Region region = Region::eu;

    static void fields(auto& self, auto& io) { io(self.application, self.version, self.region); }
};

struct CreateRoom {
    std::string room;
    std::string playerName;
    Table playerProperties;
    /// Empty for a public room.
    Bytes sealedPassword;
    Table properties;
    std::vector<std::string> listedKeys;

    static void fields(auto& self, auto& io) {
        io(self.room, self.playerName, self.playerProperties, self.sealedPassword, self.properties, self.listedKeys);
    }
};

struct JoinRoom {
    std::string room;
    std::string playerName;
    Table playerProperties;
    Bytes sealedPassword;

    static void fields(auto& self, auto& io) {
        io(self.room, self.playerName, self.playerProperties, self.sealedPassword);
    }
};

struct CheckPassword {
    std::string room;
    Bytes sealedPassword;

    static void fields(auto& self, auto& io) { io(self.room, self.sealedPassword); }
};

struct SendCall {
    Target target;
    Call call;

    static void fields(auto& self, auto& io) { io(self.target, self.call); }
};

// Both ways: the server passes these on to the other members.

/// Taken from the master only.
struct RoomChange {
    std::int32_t maxPlayers = 0;
    Table properties;

    static void fields(auto& self, auto& io) { io(self.maxPlayers, self.properties); }
};

/// Taken from that member only.
struct MemberChange {
    MemberId member = 0;
    Table properties;

    static void fields(auto& self, auto& io) { io(self.member, self.properties); }
};

/// The last values of views that have come to rest are `settled`, and travel reliably.
struct States {
    bool settled = false;
    std::vector<StateRecord> records;

    static void fields(auto& self, auto& io) { io(self.settled, self.records); }
};

// From the server.

struct Redirection {
    Region region = Region::eu;
    /// HOST:PORT
    std::string address;

    static void fields(auto& self, auto& io) { io(self.region, self.address); }
};

/// The first message on every link.
struct Greeting {
    Bytes publicKey;
    /// Sealed together with each password, so that an overheard one is of no use on another link.
    Bytes challenge;
    /// The regions that another process serves.
    std::vector<Redirection> elsewhere;

    static void fields(auto& self, auto& io) { io(self.publicKey, self.challenge, self.elsewhere); }
};

/// The whole list in answer to `JoinLobby`, and after that what has changed.
struct RoomList {
    std::vector<RoomListing> changed;
    std::vector<std::string> removed;

    static void fields(auto& self, auto& io) { io(self.changed, self.removed); }
};

struct RoomEntered {
    MemberId you = 0;
    RoomState room;

    static void fields(auto& self, auto& io) { io(self.you, self.room); }
};

struct RoomRefused {
    Refusal reason = Refusal::NoSuchRoom;

    static void fields(auto& self, auto& io) { io(self.reason); }
};

struct PasswordVerdict {
    bool correct = false;

    static void fields(auto& self, auto& io) { io(self.correct); }
};

struct MemberJoined {
    Member member;

    static void fields(auto& self, auto& io) { io(self.member); }
};

struct MemberLeft {
    MemberId member = 0;

    static void fields(auto& self, auto& io) { io(self.member); }
};

struct RelayedCall {
    MemberId sender = 0;
    Call call;

    static void fields(auto& self, auto& io) { io(self.sender, self.call); }
};

using ClientMessage =
    std::variant<JoinLobby, CreateRoom, JoinRoom, CheckPassword, SendCall, RoomChange, MemberChange, States>;
using ServerMessage = std::variant<Greeting, RoomList, RoomEntered, RoomRefused, PasswordVerdict, MemberJoined,
                                   MemberLeft, RelayedCall, RoomChange, MemberChange, States>;

/// How a packet travels. States have a lane of their own, so that a lost call does not hold them up; within a lane
/// nothing overtakes, and an unreliable packet that comes late is dropped.
enum class Delivery { Reliable, State, SettledState };

struct Packet {
    Bytes bytes;
    Delivery delivery = Delivery::Reliable;
};

Packet packForServer(const ClientMessage& message);
Packet packForClient(const ServerMessage& message);

/// Both throw `ProtocolError`.
ClientMessage unpackFromClient(ByteView bytes);
ServerMessage unpackFromServer(ByteView bytes);

}  // namespace qv::net
