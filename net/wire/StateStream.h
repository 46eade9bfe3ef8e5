#pragma once

#include <optional>

#include "net/wire/Decoder.h"
#include "net/wire/Encoder.h"

namespace qv::net {

/// Packs or unpacks one view's state. One function describes both directions, field by field, so they cannot drift
/// apart. Decimals travel as whole numbers of a `step`, which keeps a player's record near 17 bytes and every received
/// number finite. Reading a record of another layout throws `ProtocolError`.
class StateStream {
public:
    /// A stream that writes.
    StateStream() = default;
    /// A stream that reads.
    explicit StateStream(ByteView state) : decoder_(state) {}

    bool isWriting() const { return !decoder_; }

    void field(std::int32_t& value);
    void field(glm::vec2& value, float step);
    void field(glm::vec3& value, float step);
    void field(glm::quat& value);

    /// Call it after the last field and before using what was read.
    void end() const;

    Bytes take() { return encoder_.take(); }

private:
    void field(float& value, float step);

    Encoder encoder_;
    std::optional<Decoder> decoder_;
};

}  // namespace qv::net
