#pragma once

#include <string>
#include <vector>

#include "net/wire/Protocol.h"
#include "net/wire/Value.h"

namespace qv::net {

/// A room as the lobby lists it.
struct RoomListing {
    std::string name;
    std::int32_t playerCount = 0;
    /// 0 is no limit.
    std::int32_t maxPlayers = 0;
    /// Only those that the creator asked to have listed.
    Table properties;

    static void fields(auto& self, auto& io) { io(self.name, self.playerCount, self.maxPlayers, self.properties); }
};

struct Member {
    MemberId id = 0;
    std::string name;
    Table properties;

    static void fields(auto& self, auto& io) { io(self.id, self.name, self.properties); }
};

/// A room as its members see it.
struct RoomState {
    std::string name;
    std::int32_t maxPlayers = 0;
    Table properties;
    /// By rising id and never empty.
    std::vector<Member> members;

    /// The creator has the lowest id, so the master is always the first member.
    MemberId master() const { return members.front().id; }

    static void fields(auto& self, auto& io) { io(self.name, self.maxPlayers, self.properties, self.members); }
};

/// Why a room was not entered.
enum class Refusal { NameTaken, NoSuchRoom, RoomFull, WrongPassword, ServerFull, Last = ServerFull };

/// Who receives a remote call.
struct Target {
    enum class Kind { All, AllBuffered, Others, Master, One, Last = One };

    Kind kind = Kind::All;
    MemberId member = 0;

    /// The sender included.
    static Target all() { return {Kind::All}; }
    /// As `all`, and also those who join later.
    static Target allBuffered() { return {Kind::AllBuffered}; }
    static Target others() { return {Kind::Others}; }
    static Target master() { return {Kind::Master}; }
    static Target one(MemberId member) { return {Kind::One, member}; }

    /// Whether a call from `sender` is meant for `receiver` in a room whose master is `master`.
    bool includes(MemberId receiver, MemberId sender, MemberId master) const;

    static void fields(auto& self, auto& io) { io(self.kind, self.member); }
};

struct Call {
    ViewId view = 0;
    std::string name;
    Arguments arguments;

    static void fields(auto& self, auto& io) { io(self.view, self.name, self.arguments); }
};

/// One view's state, packed by its owner; the server passes it on unread.
struct StateRecord {
    ViewId view = 0;
    Bytes state;

    static void fields(auto& self, auto& io) { io(self.view, self.state); }
};

}  // namespace qv::net
