/*
 * Decodes values from a byte view that shrinks from the front as they are read. Every byte passes
 * through `take`, which checks the length, and every count, choice and flag through `readCount`,
 * which checks the range; a failure throws.
 */
#include "net/wire/Decoder.h"

#include <bit>
#include <limits>

namespace qv::net {

void Decoder::expectEnd() const {
    if (!rest_.empty()) throw ProtocolError("bytes after the end of the message");
}

ByteView Decoder::take(std::size_t count) {
    if (count > rest_.size()) throw ProtocolError("message cut short");
    const ByteView taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
}

// Seven bits a byte, lowest first, with the high bit set on all but the last: AC 02 gives 44 + (2
// << 7) = 300. At most five bytes are read, and the 64-bit sum keeps their 35 bits from
// overflowing before the check against `most`.
std::uint32_t Decoder::readCount(std::size_t most) {
    std::uint64_t count = 0;
    for (int shift = 0; shift < 32; shift += 7) {
        const std::uint8_t byte = take(1)[0];
        count |= std::uint64_t{byte & 0x7fu} << shift;
        if (count > most) break;
        if (byte < 0x80) return static_cast<std::uint32_t>(count);
    }
    throw ProtocolError("number out of range");
}

void Decoder::read(bool& value) {
    value = readCount(1) == 1;
}

void Decoder::read(std::int32_t& value) {
    const std::uint32_t folded = readCount(std::numeric_limits<std::uint32_t>::max());
    // Undoes a folding that keeps small negative numbers short: 4 becomes 2, and 3 becomes 1 with
    // all bits flipped, which is -2.
    value = static_cast<std::int32_t>((folded >> 1) ^ (0u - (folded & 1)));
}

void Decoder::read(float& value) {
    std::uint32_t bits = 0;
    // Lowest byte first, whatever the byte order of the machine.
    for (int shift = 0; shift < 32; shift += 8) bits |= std::uint32_t{take(1)[0]} << shift;
    value = std::bit_cast<float>(bits);
}

void Decoder::read(std::string& text) {
    const ByteView bytes = take(readCount(limits::kTextBytes));
    text.assign(bytes.begin(), bytes.end());
}

void Decoder::read(Bytes& bytes) {
    const ByteView taken = take(readCount(limits::kTextBytes));
    bytes.assign(taken.begin(), taken.end());
}

void Decoder::read(glm::vec2& value) {
    (*this)(value.x, value.y);
}

void Decoder::read(glm::vec3& value) {
    (*this)(value.x, value.y, value.z);
}

void Decoder::read(glm::quat& value) {
    (*this)(value.x, value.y, value.z, value.w);
}

void Decoder::read(MemberRef& value) {
    read(value.id);
}

void Decoder::read(Table& table) {
    // A table's values can be tables again, so the depth is counted to bound the recursion.
    if (++depth_ > limits::kNesting) throw ProtocolError("tables nested too deeply");
    for (std::uint32_t left = readCount(limits::kElements); left > 0; --left) {
        Table::Entry entry;
        (*this)(entry.key, entry.value);
        table.set(std::move(entry.key), std::move(entry.value));
    }
    --depth_;
}

void Decoder::read(Value& value) {
    read(value.storage());
}

}  // namespace qv::net
