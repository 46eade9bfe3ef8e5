/*
 * Checks what a room service accepts from its peers and how it deals with those who overstep, by
 * handing it messages directly through a ScriptedService. The tests bring links into the lobby or
 * a room, speak for them, and read the outcome from `told` and `expelled`. Where only later
 * traffic matters, `told` is cleared after seating. States are gathered before they go out, so a
 * tick has to come before looking for them.
 */
#include <gtest/gtest.h>

#include "tests/servers/rooms/ScriptedService.h"

namespace qv::rooms {
namespace {

using namespace net;
using test::ScriptedService;

constexpr LinkId kMaster = 1;
constexpr LinkId kRogue = 2;
constexpr LinkId kStranger = 3;

TEST(RoomService, TakesPropertiesAndStatesOnlyFromTheirOwners) {
    ScriptedService service;
    service.seat(kMaster, "room");
    service.seat(kRogue, "room");
    service.told.clear();

    service.say(kRogue, RoomChange{1, {{"Team1Score", 100}}});
    service.say(kRogue, MemberChange{1, {{"Ping", 999}}});
    // The rogue tries a view of the master, a view that the service takes from the master further
    // down, and the negative of one of its own.
    service.say(kRogue, States{true, {{1001, {1}}, {5, {1}}, {-2001, {1}}}});
    service.say(kMaster, States{true, {{2001, {1}}}});
    service.tick();
    EXPECT_TRUE(service.told.empty());

    // The same views from their rightful senders do reach the other member, which shows that the
    // silence above was refusal and not a lack of relaying.
    service.say(kMaster, States{false, {{5, {1}}}});
    service.say(kRogue, States{false, {{2001, {1}}}});
    service.tick();
    EXPECT_EQ(std::get<States>(service.told[kRogue].at(0)).records.at(0).view, 5);
    EXPECT_EQ(std::get<States>(service.told[kMaster].at(0)).records.at(0).view, 2001);
}

TEST(RoomService, TheCallBufferKeepsTheNewest) {
    ScriptedService service;
    service.seat(kMaster, "room");
    for (int line = 0; line < 1000; ++line) service.say(kMaster, SendCall{Target::allBuffered(), {1, "Chat", {line}}});
    service.seat(kStranger, "room");

    // The newcomer also gets the replies to its joining, hence a bound and not an exact count.
    // Ending on call 999 shows that older calls made way for newer ones.
    EXPECT_LT(service.told[kStranger].size(), 300u);
    EXPECT_EQ(std::get<RelayedCall>(service.told[kStranger].back()).call.arguments[0].as<int>(), 999);
}

TEST(RoomService, ExpelsAnAbuserAndNoOtherRoomNotices) {
    // The maker gets the index, so that messages can differ. Speaking does not advance `now`, so
    // all of them arrive at the same instant.
    const auto repeat = [](int times, auto message) {
        return [=](ScriptedService& service) {
            for (int i = 0; i < times; ++i) service.say(kRogue, message(i));
        };
    };
    const std::string kilobyte(1000, 'x');
    const std::map<std::string, std::function<void(ScriptedService&)>> abuses = {
        {"rubbish", repeat(1,
                           [](int) {
                               return Bytes{0xff, 0xfe, 0xfd};
                           })},
        {"out of turn", repeat(1, [](int) { return JoinRoom{"other"}; })},
        {"many calls", repeat(5000, [](int) { return SendCall{}; })},
        {"many bytes", repeat(600,
                              [&](int) {
                                  // 600 calls of 1000 characters carry at least 600,000 bytes,
                                  // with about an eighth of the calls in the case above.
                                  return SendCall{{}, {1, kilobyte}};
                              })},
        {"many properties", repeat(500,
                                   [](int i) {
                                       // Each pass uses a new key, so the properties pile up
                                       // instead of replacing one another.
                                       return MemberChange{2, {{i, i}}};
                                   })},
        {"many views", repeat(100,
                              [](int i) {
                                  return States{false, {{2000 + i, {1}}}};
                              })},
    };
    for (const auto& [name, abuse] : abuses) {
        ScriptedService service;
        service.seat(kMaster, "room");
        service.seat(kRogue, "room");
        service.seat(kStranger, "other");
        // Whatever is recorded from here on stems from the abuse, so the stranger in the other
        // room must end with nothing.
        service.told.clear();

        abuse(service);
        service.tick();

        EXPECT_EQ(service.expelled.size(), 1u) << name;
        EXPECT_TRUE(std::holds_alternative<MemberLeft>(service.told[kMaster].back())) << name;
        EXPECT_TRUE(service.told[kStranger].empty()) << name;
    }
}

TEST(RoomService, APasswordCanBeNeitherReplayedNorGuessedAtSpeed) {
    ScriptedService service;
    for (const LinkId link : {kMaster, kRogue, kStranger}) {
        service.open(link);
        service.say(link, JoinLobby{});
    }
    // Sealing uses the challenge from the link's own greeting, so the links had to be opened
    // first. These bytes are bound to the master's challenge, and the rogue repeats them
    // unchanged.
    const Bytes overheard = service.seal(kMaster, "sesame");
    service.say(kMaster, CreateRoom{.room = "room", .sealedPassword = overheard});

    service.say(kRogue, JoinRoom{.room = "room", .sealedPassword = overheard});
    for (int guess = 0; guess < 20; ++guess)
        service.say(kStranger, CheckPassword{"room", service.seal(kStranger, "?")});

    EXPECT_TRUE(service.expelled.contains(kRogue));
    EXPECT_TRUE(service.expelled.contains(kStranger));
}

}  // namespace
}  // namespace qv::rooms
