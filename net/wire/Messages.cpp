/*
 * Packs a message variant into a packet and unpacks it again. The encoder writes the index of the
 * chosen alternative first, so both ends need the same order of alternatives in `ClientMessage`
 * and `ServerMessage`.
 */
#include "net/wire/Messages.h"

#include "net/wire/Decoder.h"
#include "net/wire/Encoder.h"

namespace qv::net {
namespace {

template <class Message>
Packet pack(const Message& message) {
    Encoder encoder;
    encoder(message);
    // Only `States` leave the reliable call lane.
    const States* states = std::get_if<States>(&message);
    if (!states) return {encoder.take(), Delivery::Reliable};
    return {encoder.take(), states->settled ? Delivery::SettledState : Delivery::State};
}

template <class Message>
Message unpack(ByteView bytes, std::size_t mostBytes) {
    // Checked before anything is decoded: 32 KiB from a client, 2 MiB from the server.
    if (bytes.size() > mostBytes) throw ProtocolError("message too long");
    Message message;
    Decoder decoder(bytes);
    decoder(message);
    decoder.expectEnd();
    return message;
}

}  // namespace

Packet packForServer(const ClientMessage& message) {
    return pack(message);
}

Packet packForClient(const ServerMessage& message) {
    return pack(message);
}

ClientMessage unpackFromClient(ByteView bytes) {
    return unpack<ClientMessage>(bytes, limits::kClientMessageBytes);
}

ServerMessage unpackFromServer(ByteView bytes) {
    return unpack<ServerMessage>(bytes, limits::kServerMessageBytes);
}

}  // namespace qv::net
