/*
 * Runs several network clients against a room server inside the test process and checks lobby,
 * rooms, calls, properties and states. Each Player writes down what it is told, and the fixture's
 * until() polls the listed players until a condition holds. Clients make progress only when
 * polled, so nothing arrives between two waits. Some tests run twice, once directly and once
 * through a relay that loses, doubles and delays packets. The last test leaves the polling to an
 * engine's frames.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <list>
#include <numeric>

#include "engine/app/Engine.h"
#include "net/Client.h"
#include "tests/net/LocalRoomServer.h"
#include "tests/net/LossyRelay.h"

namespace qv::net {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

/// A client that notes what it is told.
struct Player : Client, Tracked {
    Player() {
        callReceived.connect(this, [this](const Call& call, MemberId sender) {
            heard.push_back(fmt::format("{} from {}", call.name, sender));
            if (!call.arguments.empty()) numbers[sender].push_back(call.arguments[0].as<int>().value());
        });
        memberJoined.connect(this, [this](const Member& member) { heard.push_back(fmt::format("+{}", member.id)); });
        memberLeft.connect(this, [this](const Member& member) {
            // Count and master are read while the signal runs, so the text also shows that both
            // were already updated when the departure was told.
            heard.push_back(fmt::format("-{}, {} left under {}", member.id, playerCount(), masterId()));
        });
        roomRefused.connect(this, [this](Refusal reason) { refusal = reason; });
        roomListChanged.connect(this, [this] { ++lists; });
        // Keeps just the first byte of each state, which is enough for tests that publish a single
        // byte.
        stateReceived.connect(this, [this](const StateRecord& record) { states.push_back(record.state[0]); });
    }

    void say(const std::string& name, Target target, const Arguments& arguments = {}) {
        send(target, {1, name, arguments});
    }

    std::vector<std::string> heard;
    std::map<MemberId, std::vector<int>> numbers;
    Bytes states;
    std::optional<Refusal> refusal;
    int lists = 0;
};

class RoomClient : public testing::Test {
protected:
    // Tests the condition before polling, then polls all listed players in turn. After 120 seconds
    // it throws, which fails the test instead of hanging it. A player outside the list makes no
    // progress here.
    void until(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("waited in vain");
            for (Player& player : players) player.poll();
            std::this_thread::sleep_for(1ms);
        }
    }

    /// On a bad line a handshake can be lost for good; the game tries again, and so does this.
    Player& inLobby(Settings settings = {}, const std::string& version = "1.0") {
        Player& player = players.emplace_back();
        player.settings = std::move(settings);
        player.settings.nameServer = address;
        while (player.state() != ClientState::InLobby) {
            player.connect(version);
            // A failed handshake ends in Disconnected, and waiting for that as well lets the loop
            // connect again.
            until(
                [&] { return player.state() == ClientState::InLobby || player.state() == ClientState::Disconnected; });
        }
        return player;
    }

    // Waits for the answer to a create or join and returns the refusal, or nothing once the player
    // is in the room. The old refusal is cleared first, or it would end the wait at once. Call it
    // right after the request.
    std::optional<Refusal> outcome(Player& player) {
        player.refusal.reset();
        until([&] { return player.inRoom() || player.refusal; });
        return player.refusal;
    }

    // The first player of a test creates the room and later ones join it, so member ids follow the
    // order of these calls: 1, 2, 3.
    Player& inRoom() {
        Player& player = inLobby();
        players.size() == 1 ? player.createRoom({"room"}) : player.joinRoom("room");
        EXPECT_FALSE(outcome(player));
        return player;
    }

    // Declaration order matters: the address is taken from the server, and the players are
    // destroyed before the server they talk to.
    test::LocalRoomServer server;
    std::string address = server.address();
    // A list keeps its elements in place, so the references handed out stay valid as players are
    // added.
    std::list<Player> players;
};

TEST_F(RoomClient, TheLobbyListsRoomsAsTheyComeFillAndVanish) {
    Player& watcher = inLobby();
    EXPECT_EQ(watcher.lists, 1);
    Player& host = inLobby();
    // The last argument names the properties shown in the lobby; Secret is left out of it and must
    // not appear in the list below.
    host.createRoom({"duel", {{"Secret", 1}, {"Mode", 2}, {"Map", "City"}}, {"Map", "Mode"}});
    outcome(host);
    // With a limit of 1 the host alone fills the room, which is what later makes the join fail as
    // full.
    host.setMaxPlayers(1);
    until([&] { return !watcher.roomList().empty() && watcher.roomList()[0].maxPlayers == 1; });
    EXPECT_TRUE(watcher.roomList()[0].properties == (Table{{"Map", "City"}, {"Mode", 2}}));
    EXPECT_EQ(watcher.roomList()[0].playerCount, 1);

    watcher.createRoom({"duel"});
    EXPECT_EQ(outcome(watcher), Refusal::NameTaken);
    watcher.joinRoom("duel");
    EXPECT_EQ(outcome(watcher), Refusal::RoomFull);
    watcher.joinRoom("other");
    EXPECT_EQ(outcome(watcher), Refusal::NoSuchRoom);

    // The room is seen only by a client that agrees in application, region and version; changing
    // any one of the three gives an empty list.
    EXPECT_EQ(inLobby().roomList().size(), 1u);
    EXPECT_TRUE(inLobby({.applicationId = "another"}).roomList().empty());
    EXPECT_TRUE(inLobby({.preferredRegion = Region::jp}).roomList().empty());
    EXPECT_TRUE(inLobby({}, "2.0").roomList().empty());

    host.disconnect();
    until([&] { return watcher.roomList().empty(); });
}

TEST_F(RoomClient, APrivateRoomListsOnlyAMarkerAndChecksAtTheJoin) {
    Player& host = inLobby();
    host.createRoom({.name = "private", .password = "sesame"});
    outcome(host);
    Player& guest = inLobby();
    EXPECT_EQ(guest.roomList().at(0).properties.get<std::string>("Password"), kPasswordMarker);

    std::vector<bool> verdicts;
    // The marker shown in the list is tried as a guess too, since knowing it must not open the
    // room. The first guess shows that case counts.
    for (const char* guess : {"Sesame", kPasswordMarker, "sesame"}) {
        guest.checkPassword("private", guess, guest, [&](bool correct) { verdicts.push_back(correct); });
    }
    until([&] { return verdicts.size() == 3; });
    EXPECT_THAT(verdicts, ElementsAre(false, false, true));

    for (const char* guess : {"", "Sesame"}) {
        guest.joinRoom("private", guess);
        EXPECT_EQ(outcome(guest), Refusal::WrongPassword);
    }
    guest.joinRoom("private", "sesame");
    EXPECT_FALSE(outcome(guest));
}

TEST_F(RoomClient, ARegionCanLiveInAnotherProcessAndTheBestIsTheNearest) {
    // The relay stands before the first server and holds traffic back by 1.5 seconds; the second
    // server gives its address for the region us.
    const test::LossyRelay faraway(server.address(), {.delay = 1500ms});
    const test::LocalRoomServer nameServer("regions: {us: '" + faraway.address() + "'}");
    inRoom();
    Player& host = inLobby({.preferredRegion = Region::us});
    host.createRoom({"american"});
    outcome(host);

    address = nameServer.address();
    Player& fixed = inLobby({.preferredRegion = Region::us, .hosting = Hosting::FixedRegion});
    // The room made by inRoom() is in another region, so finding this name first shows that the
    // client was led through the relay to us.
    EXPECT_EQ(fixed.roomList().at(0).name, "american");
    // The settings prefer us, but the delay makes eu the nearer one, and the measured distance
    // wins.
    EXPECT_EQ(inLobby({.preferredRegion = Region::us, .hosting = Hosting::BestRegion}).region(), Region::eu);
}

TEST_F(RoomClient, ASilentPeerIsDroppedAndAnIdleOneIsNot) {
    Player& host = inRoom();
    Player& idle = inRoom();
    idle.setHeld(true);
    std::optional<test::LossyRelay> cable(std::in_place, server.address(), test::LossyRelay::Faults{});
    address = cable->address();
    Player& cutOff = inRoom();

    // Destroying the relay cuts the line without a goodbye, so the server can notice only by the
    // silence.
    cable.reset();

    until([&] { return host.heard.size() == 3 && cutOff.state() == ClientState::Disconnected; });
    // There is no "-2": the idle player is held and says nothing, but it is still polled and keeps
    // its place.
    EXPECT_THAT(host.heard, ElementsAre("+2", "+3", "-3, 2 left under 1"));
}

TEST_F(RoomClient, OfflineItRunsItsOwnCallsAndConnectsNowhere) {
    // This player is not in the list and is never polled, so what it hears must come from the call
    // itself. The sender is 0 because no room has given it an id.
    Player player;
    player.settings.nameServer = address;
    player.setOfflineMode(true);
    player.connect("1.0");
    player.say("mine", Target::all());
    player.say("theirs", Target::others());

    EXPECT_EQ(player.state(), ClientState::PeerCreated);
    EXPECT_THAT(player.heard, ElementsAre("mine from 0"));
    EXPECT_TRUE(player.isMaster());
    EXPECT_FALSE(player.isRoomMaster()) << "it masters no room";
}

/// The promises that hold on any line, tried on a perfect one and on a terrible one.
class RoomOnAnyLine : public RoomClient, public testing::WithParamInterface<bool> {
protected:
    RoomOnAnyLine() {
        // The relay is built in both runs, but only the bad line sends the players through it.
        if (GetParam()) address = badLine.address();
    }

    test::LossyRelay badLine{server.address(), {.loss = 0.2f, .duplication = 0.1f, .delay = 150ms, .jitter = 60ms}};
};

INSTANTIATE_TEST_SUITE_P(, RoomOnAnyLine, testing::Bool(),
                         [](const auto& line) { return line.param ? "Bad" : "Good"; });

TEST_P(RoomOnAnyLine, CallsReachTheirTargetsOnceAndInOrder) {
    Player& first = inRoom();
    Player& second = inRoom();
    Player& third = inRoom();
    until([&] { return first.playerCount() == 3 && second.playerCount() == 3; });
    // Drops the notes about joining, so the lists compared below hold calls alone.
    for (Player& player : players) player.heard.clear();
    // Sends a call from within the handling of another, to check that nesting keeps the order.
    second.callReceived.connect(second, [&](const Call& call, MemberId) {
        if (call.name == "all") second.say("inside", Target::others());
    });

    second.say("all", Target::all());
    // The sender's own copy runs inside say(), before any poll, and "inside" is missing because it
    // goes to the others only.
    EXPECT_THAT(second.heard, ElementsAre("all from 2"));
    second.say("master", Target::master());
    second.say("one", Target::one(3));
    until([&] { return first.heard.size() == 3 && third.heard.size() == 3; });
    // "inside" comes before "master" because it was sent while say("all") was still running.
    EXPECT_THAT(first.heard, ElementsAre("all from 2", "inside from 2", "master from 2"));
    EXPECT_THAT(third.heard, ElementsAre("all from 2", "inside from 2", "one from 2"));

    std::vector<int> counted(100);
    std::iota(counted.begin(), counted.end(), 0);
    for (const int number : counted) {
        for (Player* sender : {&first, &second}) {
            sender->say("count", Target::others(), {number});
            // A flush at 0, 20, 40, 60 and 80 spreads the calls over several packets, which a bad
            // line can lose or reorder.
            if (number % 20 == 0) sender->flush();
        }
    }
    until([&] { return third.numbers[1].size() >= 100 && third.numbers[2].size() >= 100; });
    // Comparing whole sequences catches a call that is missing, doubled or out of place among
    // either sender's hundred.
    EXPECT_EQ(third.numbers[1], counted);
    EXPECT_EQ(third.numbers[2], counted);
}

TEST_P(RoomOnAnyLine, TheLowestIdTakesOverAndAJoinerCatchesUp) {
    Player& first = inRoom();
    Player& second = inRoom();
    first.setRoomProperties({{"Score", 7}});
    // The setter sees its own change at once, before any poll.
    EXPECT_EQ(first.room()->properties.get<int>("Score"), 7);
    first.disconnect();
    until([&] { return second.isMaster(); });
    EXPECT_TRUE(second.isRoomMaster());
    EXPECT_THAT(second.heard, ElementsAre("-1, 1 left under 2"));

    Player& third = inRoom();
    second.say("old", Target::allBuffered());
    second.say("passing", Target::all());
    second.setPlayerProperties({{"Ping", 40}});
    second.say("older", Target::allBuffered());
    // Once the third member has heard all three, the server has passed them on, so the late joiner
    // can only get them from what was kept.
    until([&] { return third.heard.size() == 3; });

    Player& late = inRoom();
    until([&] { return late.heard.size() == 2; });
    // Buffered calls are replayed in their order, while "passing" was meant for those present and
    // is gone.
    EXPECT_THAT(late.heard, ElementsAre("old from 2", "older from 2"));
    // The departed member's id 1 is not given out again, so the fourth to join is 4.
    EXPECT_EQ(late.localId(), 4);
    EXPECT_EQ(late.masterId(), 2);
    EXPECT_EQ(late.room()->properties.get<int>("Score"), 7);
    EXPECT_EQ(late.member(2)->properties.get<int>("Ping"), 40);
}

TEST_P(RoomOnAnyLine, HeldMessagesWaitInOrderWithTheMembership) {
    Player& loading = inRoom();
    Player& witness = inRoom();
    until([&] { return loading.playerCount() == 2; });
    loading.setHeld(true);
    Player& visitor = inRoom();
    visitor.say("hello", Target::others());
    // The witness shows that the join and the call have gone round, so silence at the held client
    // comes from holding and not from delay.
    until([&] { return witness.heard.size() == 2; });
    visitor.disconnect();
    until([&] { return witness.heard.size() == 3; });
    EXPECT_THAT(loading.heard, ElementsAre("+2"));
    // Membership is held back along with the calls: the visitor came and went, yet the count never
    // moved from 2.
    EXPECT_EQ(loading.playerCount(), 2);

    loading.setHeld(false);
    until([&] { return loading.heard.size() == 4; });
    EXPECT_THAT(loading.heard, ElementsAre("+2", "+3", "hello from 3", "-3, 2 left under 1"));
}

TEST_P(RoomOnAnyLine, StatesNeverGoBackAndTheLastReachesEveryone) {
    Player& owner = inRoom();
    Player& watcher = inRoom();
    for (std::uint8_t tick = 1; tick <= 40; ++tick) {
        // Values rise to 30 and then repeat for the last ten ticks, so the end of the run
        // publishes an unchanged state.
        owner.publish({{1001, {std::min<std::uint8_t>(tick, 30)}}});
        owner.flush();
        std::this_thread::sleep_for(15ms);
    }
    const auto hasLast = [](const Player& player) { return !player.states.empty() && player.states.back() == 30; };
    until([&] { return hasLast(watcher); });
    // Values may be skipped when packets are lost, but an older one must never follow a newer one.
    EXPECT_TRUE(std::ranges::is_sorted(watcher.states));
    // Eleven publishes carry 30, yet at most two may arrive, so an unchanged state is not sent
    // again each time.
    EXPECT_LE(std::ranges::count(watcher.states, 30), 2);

    Player& late = inRoom();
    // The owner publishes nothing more, so the joiner must be given the last state on arrival.
    until([&] { return late.lastState(1001) && *late.lastState(1001) == Bytes{30}; });
}

TEST_F(RoomClient, ADisconnectFirstSendsWhatIsQueued) {
    Player& stays = inRoom();
    Player& goes = inRoom();
    goes.say("farewell", Target::others());
    // No poll comes between the call and the disconnect, so the disconnect itself has to send the
    // farewell, and before the departure.
    goes.disconnect();

    until([&] { return stays.heard.size() >= 3; });
    EXPECT_THAT(stays.heard, ElementsAre("+2", "farewell from 2", "-2, 1 left under 1"));
}

/// The game's client goes with the frames of whichever engine runs, also of one started after another has shut down.
TEST(GameClient, IsPolledByEachEngineInTurn) {
    const test::LocalRoomServer server;
    for (int run = 0; run < 2; ++run) {
        Engine engine({});
        client().settings.nameServer = server.address();
        client().connect("1.0");
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (client().state() != ClientState::InLobby && std::chrono::steady_clock::now() < deadline) {
            // The frame is the only thing that drives the shared client here, so reaching the
            // lobby proves that this engine polls it.
            engine.frame(1.0 / 60);
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(client().state(), ClientState::InLobby) << "engine " << run;
        // Leaves the shared client disconnected, so the next engine's run has to connect anew.
        client().disconnect();
    }
}

}  // namespace
}  // namespace qv::net
