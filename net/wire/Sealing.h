#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "net/wire/Protocol.h"

/// Room passwords cross the plain-text link sealed to the server's key, and are kept only as salted hashes.
namespace qv::net {

Bytes randomBytes(std::size_t count);

/// Empty when `publicKey` is not a key.
Bytes sealPassword(std::string_view password, ByteView publicKey, ByteView challenge);

/// The server's key pair.
class SealingKey {
public:
    static constexpr std::size_t kSeedBytes = 32;

    /// The same seed gives the same key. Throws `std::runtime_error` for a seed of another length.
    explicit SealingKey(ByteView seed);

    Bytes publicKey() const { return {public_.begin(), public_.end()}; }

    /// Nothing when the bytes were sealed to another key or with another challenge.
    std::optional<std::string> unseal(ByteView sealed, ByteView challenge) const;

private:
    std::array<std::uint8_t, 32> public_{};
    std::array<std::uint8_t, 32> secret_{};
};

/// Recognises a password without holding it. The hash is a quick one: it lives only as long as its room and is never
/// written down, while a slow one would stall every room at each guess.
class PasswordHash {
public:
    explicit PasswordHash(std::string_view password);

    bool matches(std::string_view password) const;

private:
    Bytes hash(std::string_view password) const;

    Bytes salt_;
    Bytes digest_;
};

}  // namespace qv::net
