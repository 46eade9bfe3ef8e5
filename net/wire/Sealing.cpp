/*
 * Seals passwords to the server's public key, opens them again and compares them by salted hash.
 * The sealed text is the link's challenge followed by the password, and `unseal` checks that
 * prefix before it returns the rest.
 */
#include "net/wire/Sealing.h"

#include <sodium.h>

#include <algorithm>

namespace qv::net {
namespace {

// The header does without libsodium, so its literal 32 is checked here.
static_assert(SealingKey::kSeedBytes == crypto_box_SEEDBYTES);

void startSodium() {
    // Further calls return 1, so each entry point may call this again; only a negative result is a
    // failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be started");
}

}  // namespace

Bytes randomBytes(std::size_t count) {
    startSodium();
    Bytes bytes(count);
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

Bytes sealPassword(std::string_view password, ByteView publicKey, ByteView challenge) {
    startSodium();
    if (publicKey.size() != crypto_box_PUBLICKEYBYTES) return {};
    Bytes plain(challenge.begin(), challenge.end());
    plain.insert(plain.end(), password.begin(), password.end());
    Bytes sealed(plain.size() + crypto_box_SEALBYTES);
    if (crypto_box_seal(sealed.data(), plain.data(), plain.size(), publicKey.data()) != 0) return {};
    return sealed;
}

SealingKey::SealingKey(ByteView seed) {
    startSodium();
    if (seed.size() != kSeedBytes) throw std::runtime_error("the server's key is damaged");
    crypto_box_seed_keypair(public_.data(), secret_.data(), seed.data());
}

std::optional<std::string> SealingKey::unseal(ByteView sealed, ByteView challenge) const {
    // Keeps the subtraction below from wrapping and refuses an empty password: with a 16-byte
    // challenge and 48 bytes of overhead, 64 bytes are still too few.
    if (sealed.size() <= crypto_box_SEALBYTES + challenge.size()) return std::nullopt;
    Bytes plain(sealed.size() - crypto_box_SEALBYTES);
    if (crypto_box_seal_open(plain.data(), sealed.data(), sealed.size(), public_.data(), secret_.data()) != 0) {
        return std::nullopt;
    }
    if (!std::ranges::equal(challenge, ByteView(plain).first(challenge.size()))) return std::nullopt;
    return std::string(plain.begin() + std::ssize(challenge), plain.end());
}

// `salt_` must stay declared before `digest_`, because `hash` reads it.
PasswordHash::PasswordHash(std::string_view password)
    : salt_(randomBytes(crypto_generichash_KEYBYTES)), digest_(hash(password)) {}

bool PasswordHash::matches(std::string_view password) const {
    // Takes the same time wherever the digests differ.
    return sodium_memcmp(hash(password).data(), digest_.data(), digest_.size()) == 0;
}

Bytes PasswordHash::hash(std::string_view password) const {
    Bytes digest(crypto_generichash_BYTES);
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(password.data()),
                       password.size(), salt_.data(), salt_.size());
    return digest;
}

}  // namespace qv::net
