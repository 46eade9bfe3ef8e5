/*
 * Packs calls, states and a password and reads them back, expecting sound input to survive and the
 * rest to end in a ProtocolError or an empty result. callWith() makes the bytes that
 * unpackFromClient() is tried on.
 */
#include <gtest/gtest.h>

#include "net/wire/Messages.h"
#include "net/wire/Sealing.h"
#include "net/wire/StateStream.h"

namespace qv::net {
namespace {

Bytes callWith(Arguments arguments) {
    return packForServer(SendCall{Target::all(), {1, "Call", std::move(arguments)}}).bytes;
}

TEST(Wire, ValuesKeepTheirTypesAndTablesTheirOrder) {
    const Table table{{"z", 1}, {-7, 2.0f}, {"a", Table{{3, false}}}};
    const Arguments sent = {2,
                            2.0f,
                            INT32_MIN,
                            true,
                            "名字",
                            Value(),
                            glm::vec2(1, 2),
                            glm::vec3(1, -2, 0.1f),
                            glm::quat(0, 1, 0, 0),
                            MemberRef{2},
                            table};

    const Arguments received = std::get<SendCall>(unpackFromClient(callWith(sent))).call.arguments;

    EXPECT_TRUE(received == sent);
    // Numbers are not converted: the int 2 does not read as a float, nor 2.0f as an int.
    EXPECT_FALSE(received[0].as<float>());
    EXPECT_FALSE(received[1].as<int>());
    EXPECT_EQ(received.back().as<Table>()->begin()->key, Key("z"));
}

TEST(Wire, UnsoundValuesReadAsNothing) {
    EXPECT_FALSE(Value(NAN).as<float>());
    EXPECT_FALSE(Value(glm::vec3(0, INFINITY, 0)).as<glm::vec3>());
    // 1e30 is finite, so a component can be refused for its size as well.
    EXPECT_FALSE(Value(glm::vec3(1e30f, 0, 0)).as<glm::vec3>());
    EXPECT_FALSE(Value(glm::quat(0, 0, 0, 0)).as<glm::quat>());
}

TEST(Wire, RefusesWhatIsCutShortOverlongOrTooDeep) {
    const Bytes whole = callWith({"text", 1.5f, Table{{1, 2}}});
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_THROW(unpackFromClient(ByteView(whole).first(length)), ProtocolError) << length;
    }

    Table deep;
    // Starts from an empty table, so kNesting passes give kNesting + 1 tables, one inside the
    // other.
    for (int level = 0; level < limits::kNesting; ++level) deep = Table{{0, deep}};
    Bytes trailing = whole;
    trailing.push_back(0);
    // These are packed outside EXPECT_THROW, so packing has to let them through and the refusal
    // must come from the reader.
    for (const Bytes& bytes : {callWith({deep}), callWith({std::string(limits::kTextBytes + 1, 'x')}),
                               callWith(Arguments(limits::kElements + 1)), trailing, Bytes{200, 1}}) {
        EXPECT_THROW(unpackFromClient(bytes), ProtocolError);
    }
}

TEST(Wire, StatesArriveWithinTheirStepAndAlwaysFinite) {
    glm::vec3 position(12.34f, NAN, -56.78f);
    glm::quat rotation = glm::normalize(glm::quat(1, 2, 3, 4));
    StateStream out;
    out.field(position, 0.01f);
    out.field(rotation);
    const Bytes state = out.take();

    glm::vec3 readPosition;
    glm::quat readRotation;
    StateStream in(state);
    in.field(readPosition, 0.01f);
    // The rotation is still unread, so end() refuses; the stream must stay usable for the next
    // field after that.
    EXPECT_THROW(in.end(), ProtocolError);
    in.field(readRotation);
    in.end();

    EXPECT_LT(glm::distance(readPosition, glm::vec3(12.34f, 0, -56.78f)), 0.01f);
    // The dot of unit quaternions is the cosine of half the angle between them, so 0.99999 allows
    // about half a degree.
    EXPECT_GT(glm::dot(readRotation, rotation), 0.99999f);
}

TEST(Wire, ASealedPasswordOpensOnlyWithItsKeyAndChallenge) {
    const SealingKey key(Bytes(SealingKey::kSeedBytes, 1));
    const Bytes challenge(16, 7);
    const std::string password = "open sesame";
    const Bytes sealed = sealPassword(password, key.publicKey(), challenge);

    EXPECT_EQ(std::string(sealed.begin(), sealed.end()).find(password), std::string::npos);
    EXPECT_EQ(key.unseal(sealed, challenge), password);
    // A wrong challenge or key gives an empty result, not an exception.
    EXPECT_FALSE(key.unseal(sealed, Bytes(16, 8)));
    EXPECT_FALSE(SealingKey(Bytes(SealingKey::kSeedBytes, 2)).unseal(sealed, challenge));
}

}  // namespace
}  // namespace qv::net
