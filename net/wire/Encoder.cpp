#include "net/wire/Encoder.h"

#include <bit>

namespace qv::net {

/// Seven bits a byte, lowest first; the top bit says that more follow.
void Encoder::writeCount(std::size_t count) {
    for (; count >= 0x80; count >>= 7) bytes_.push_back(static_cast<std::uint8_t>(count | 0x80));
    bytes_.push_back(static_cast<std::uint8_t>(count));
}

void Encoder::write(bool value) {
    writeCount(value);
}

/// The sign goes into the lowest bit, so that small negative numbers are short too.
void Encoder::write(std::int32_t value) {
    writeCount((static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31));
}

void Encoder::write(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void Encoder::write(const std::string& text) {
    writeCount(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void Encoder::write(const Bytes& bytes) {
    writeCount(bytes.size());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void Encoder::write(glm::vec2 value) {
    (*this)(value.x, value.y);
}

void Encoder::write(glm::vec3 value) {
    (*this)(value.x, value.y, value.z);
}

void Encoder::write(glm::quat value) {
    (*this)(value.x, value.y, value.z, value.w);
}

void Encoder::write(MemberRef value) {
    write(value.id);
}

void Encoder::write(const Table& table) {
    writeCount(table.size());
    for (const Table::Entry& entry : table) (*this)(entry.key, entry.value);
}

void Encoder::write(const Value& value) {
    write(value.storage());
}

}  // namespace qv::net
