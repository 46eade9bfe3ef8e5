/*
 * Wraps libsodium for password hashes, random session cookies and the digests of cookies, the last
 * two as 64 hexadecimal digits. Constructing a PasswordHasher also initialises the library.
 */
#include "servers/accounts/Secrets.h"

#include <fmt/ranges.h>
#include <sodium.h>

#include <array>

#include "engine/core/Log.h"

namespace qv::accounts {
namespace {

using Bytes = std::array<unsigned char, 32>;

std::string toHex(const Bytes& bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

}  // namespace

PasswordHasher::PasswordHasher(int megabytes) : bytes_(static_cast<std::size_t>(megabytes) << 20) {
    if (sodium_init() < 0) throw Error("no source of random numbers");
}

std::string PasswordHasher::hash(const std::string& password) {
    char result[crypto_pwhash_argon2id_STRBYTES];
    // The lane stays locked during the whole computation, which caps the work at four hashes at a
    // time: with 64 megabytes for each, 256 in all. Lanes are taken in turn, so a call may wait
    // for its own while another is free.
    const std::lock_guard turn(nextLane());
    const int status = crypto_pwhash_argon2id_str(result, password.data(), password.size(),
                                                  crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, bytes_);
    if (status != 0) throw Error("out of memory for hashing a password");
    return result;
}

bool PasswordHasher::matches(const std::string& hash, const std::string& password) {
    const std::lock_guard turn(nextLane());
    return crypto_pwhash_argon2id_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string newSessionCookie() {
    Bytes bytes;
    randombytes_buf(bytes.data(), bytes.size());
    return toHex(bytes);
}

std::string digestOf(const std::string& cookie) {
    Bytes digest;
    // No key goes in, so a cookie has the same digest after a restart.
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(cookie.data()),
                       cookie.size(), nullptr, 0);
    return toHex(digest);
}

}  // namespace qv::accounts
