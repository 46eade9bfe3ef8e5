/*
 * Feeds a room service random traffic, mostly well formed, and checks that neither it nor the
 * decoders fail with anything but a protocol error. Each step picks a link, then opens, closes or
 * speaks on it, sometimes ticks the service, and finally damages and decodes the newest answer to
 * each link that got one. The choices are drawn from one generator per Fuzzer, whose seed is named
 * on failure. A minimum of answers guards against runs in which nearly everything is refused.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Random.h"
#include "net/wire/StateStream.h"
#include "tests/servers/rooms/ScriptedService.h"

namespace qv::rooms {
namespace {

using namespace net;

/// Drives one service with plausible messages from a few peers, some of them damaged, and damages what it answers too.
class Fuzzer {
public:
    explicit Fuzzer(std::uint64_t seed) : random_(seed) {}

    void step() {
        const LinkId link = random_.integer(0, 7);
        service_.now += random_.between(0, 0.02f);
        // The erase both asks whether the service expelled the link and forgets it, so an expelled
        // link is reopened once and not on every later visit.
        if (!seated_[link] || service_.expelled.erase(link)) {
            seated_[link] = true;
            reopen(link);
        } else if (random_.chance(0.02f)) {
            service_.close(link);
            seated_[link] = false;
        } else {
            const Bytes bytes = packForServer(message(link)).bytes;
            service_.say(link, random_.chance(0.2f) ? damaged(bytes) : bytes);
        }
        if (random_.chance(0.2f)) service_.tick();
        readDamagedAnswers();
    }

    int answers = 0;

private:
    // Links that stop in the lobby let later messages arrive before any room was joined.
    void reopen(LinkId link) {
        if (random_.chance(0.6f)) return service_.seat(link, name());
        service_.open(link);
        service_.say(link, JoinLobby{});
    }

    // Mostly a single letter from a to c, so that peers keep meeting in the same rooms and reusing
    // the same keys. Now and then it is empty or up to thousands of letters long.
    std::string name() { return std::string(random_.chance(0.02f) ? random_.integer(0, 3000) : 1, 'a' + small() % 3); }
    int small() { return random_.integer(0, 8); }
    int number() { return random_.chance(0.1f) ? static_cast<int>(random_.bits()) : small(); }
    Bytes password(LinkId link) { return random_.chance(0.2f) ? service_.seal(link, name()) : Bytes(); }

    Value value(int depth) {
        switch (random_.integer(0, 5)) {
            case 0: return number();
            // Arbitrary bits also give NaN, infinities and denormal numbers.
            case 1: return std::bit_cast<float>(random_.bits());
            case 2: return name();
            case 3: return random_.inSphere();
            case 4: return MemberRef{number()};
            default: return table(depth + 1);
        }
    }

    // Nested tables come back here through value() with a depth one greater. From depth 8 on a
    // table stays empty, which ends the recursion.
    Table table(int depth = 0) {
        Table made;
        for (int left = depth < 8 ? random_.integer(0, 3) : 0; left > 0; --left) {
            made.set(random_.chance(0.5f) ? Key(name()) : Key(number()), value(depth));
        }
        return made;
    }

    ClientMessage message(LinkId link) {
        // Most views are composed as an owner's number times the views per owner plus a small
        // offset, so that many fall to plausible owners.
        const ViewId view = random_.chance(0.1f) ? number() : small() * kViewsPerOwner + small();
        if (random_.chance(0.3f)) return States{random_.chance(0.5f), {{view, Bytes(small() * 17, 1)}}};
        switch (random_.integer(0, 11)) {
            case 0: return JoinLobby{name(), name(), Region::us};
            case 1: return CreateRoom{name(), name(), table(), password(link), table(), {name(), name()}};
            case 2: return JoinRoom{name(), name(), table(), password(link)};
            case 3: return CheckPassword{name(), password(link)};
            case 4: return RoomChange{number(), table()};
            case 5: return MemberChange{number(), table()};
            default: return SendCall{{Target::Kind(small() % 5), number()}, {view, name(), {value(0), value(0)}}};
        }
    }

    Bytes damaged(Bytes bytes) {
        // An empty message has no place to pick, hence the second condition. The place is found
        // anew each round because erasing and inserting invalidate iterators.
        for (int wounds = random_.integer(1, 4); wounds > 0 && !bytes.empty(); --wounds) {
            const auto place = bytes.begin() + random_.integer(0, static_cast<int>(bytes.size()) - 1);
            const auto byte = static_cast<std::uint8_t>(random_.chance(0.5f) ? small() : random_.bits());
            switch (random_.integer(0, 3)) {
                case 0: bytes.erase(place); break;
                case 1: bytes.insert(place, random_.integer(1, 6), byte); break;
                default: *place = byte;
            }
        }
        return bytes;
    }

    void readDamagedAnswers() {
        // The exchange empties the record, so each answer is counted once and `told` does not grow
        // over the run.
        for (const auto& [link, messages] : std::exchange(service_.told, {})) {
            answers += static_cast<int>(messages.size());
            const Bytes bytes = damaged(packForClient(messages.back()).bytes);
            try {
                glm::quat rotation;
                // The bytes are read as a rotation whatever they were meant to be: either the
                // stream refuses them or the result must hold up as a Value.
                StateStream(bytes).field(rotation);
                ASSERT_TRUE(Value(rotation).as<glm::quat>());
                unpackFromServer(bytes);
            } catch (const ProtocolError&) {
            }
        }
    }

    Random random_;
    test::ScriptedService service_;
    std::map<LinkId, bool> seated_;
};

/// A short run of fixed seeds; QUORVANE_FUZZ_SECONDS goes on through further ones, best under the sanitizers.
TEST(Fuzz, NoMessageBreaksTheDecoderOrTheService) {
    const char* seconds = std::getenv("QUORVANE_FUZZ_SECONDS");
    // Without the variable the end is now, and just the ten fixed seeds run. The clock is read
    // between seeds, so a seed once begun completes its 2000 steps.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds ? std::atoi(seconds) : 0);
    std::uint64_t seed = 0;
    for (; seed < 10 || std::chrono::steady_clock::now() < end; ++seed) {
        Fuzzer fuzzer(seed);
        for (int step = 0; step < 2000; ++step) ASSERT_NO_THROW(fuzzer.step()) << "seed " << seed;
        ASSERT_GT(fuzzer.answers, 1000) << "the fuzzer no longer gets past the door";
    }
    RecordProperty("seeds", static_cast<int>(seed));
}

}  // namespace
}  // namespace qv::rooms
