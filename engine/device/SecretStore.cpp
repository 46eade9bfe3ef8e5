/*
 * Stores each secret in the desktop keyring through libsecret, or, when that fails, in a file
 * sealed with libsodium beside the key that opens it. set() tries the keyring first, while get()
 * looks for the file first, so the two must agree on one rule: a successful keyring write removes
 * the file. Both places are tied to the data folder, the keyring by an attribute and the file by
 * its location.
 */
#include "engine/device/SecretStore.h"

#include <libsecret/secret.h>
#include <sodium.h>

#include <cstdlib>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/data/PrivateFile.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKeyFile = "installation.key";
constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES;
// What sealing adds to the length: 24 bytes of nonce and 16 of authentication tag, 40 in all.
constexpr std::size_t kOverhead = kNonceSize + crypto_secretbox_MACBYTES;

// Lookups match on both attributes, so the same name under another folder is another secret.
const SecretSchema kSchema = {
    "quorvane.Secret",
    SECRET_SCHEMA_NONE,
    {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"name", SECRET_SCHEMA_ATTRIBUTE_STRING}},
};

/// Asking for the keyring without a desktop bus would try to start one.
bool hasDesktopBus() {
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    // The address may be unset although the bus listens at its usual socket in the runtime folder,
    // so either sign is enough.
    return std::getenv("DBUS_SESSION_BUS_ADDRESS") ||
           (runtimeFolder && exists(fs::path(runtimeFolder) / "bus", ignored));
}

std::optional<std::string> readKeyring(const fs::path& folder, const std::string& name) {
    if (!hasDesktopBus()) return std::nullopt;
    // No error is asked for, so a keyring that fails and one without the secret both read as
    // nothing. The text is libsecret's and must go back through its own free function.
    const std::unique_ptr<gchar, void (*)(gchar*)> secret(
        secret_password_lookup_sync(&kSchema, nullptr, nullptr, "folder", folder.c_str(), "name", name.c_str(),
                                    nullptr),
        secret_password_free);
    return secret ? std::optional<std::string>(secret.get()) : std::nullopt;
}

bool writeKeyring(const fs::path& folder, const std::string& name, const std::string& secret) {
    return hasDesktopBus() &&
           secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, ("Quorvane " + name).c_str(), secret.c_str(),
                                      nullptr, nullptr, "folder", folder.c_str(), "name", name.c_str(), nullptr);
}

unsigned char* bytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

/// Empty when it cannot be read.
std::string readOrEmpty(const fs::path& file) {
    try {
        return content::readFile(file);
    } catch (const Error&) {
        return {};
    }
}

std::string installationKey(const fs::path& folder) {
    // sodium_init() may be called repeatedly; only a negative result is a failure.
    if (sodium_init() < 0) throw Error("no source of random numbers");
    std::string key = readOrEmpty(folder / kKeyFile);
    // A missing, unreadable or wrongly sized key is replaced. Files sealed with an earlier key no
    // longer open after that.
    if (key.size() != crypto_secretbox_KEYBYTES) {
        key.resize(crypto_secretbox_KEYBYTES);
        crypto_secretbox_keygen(bytesOf(key));
        writePrivateFile(folder / kKeyFile, key);
    }
    return key;
}

/// A fresh nonce, then the encrypted secret.
std::string seal(std::string secret, std::string key) {
    // Nonce, tag and ciphertext lie in that order: a secret of 10 bytes gives 50. An empty one
    // still gives 40, so get() can tell it from a missing file.
    std::string sealed(kOverhead + secret.size(), '\0');
    randombytes_buf(sealed.data(), kNonceSize);
    crypto_secretbox_easy(bytesOf(sealed) + kNonceSize, bytesOf(secret), secret.size(), bytesOf(sealed), bytesOf(key));
    return sealed;
}

std::optional<std::string> unseal(std::string sealed, std::string key) {
    // The size check must come before the subtraction below, which would wrap around for a shorter
    // text.
    if (sealed.size() < kOverhead || key.size() != crypto_secretbox_KEYBYTES || sodium_init() < 0) return std::nullopt;
    std::string secret(sealed.size() - kOverhead, '\0');
    // The length passed includes the tag, so only the nonce is taken off. A wrong key or a changed
    // byte fails the authentication and yields nothing.
    const int status = crypto_secretbox_open_easy(bytesOf(secret), bytesOf(sealed) + kNonceSize,
                                                  sealed.size() - kNonceSize, bytesOf(sealed), bytesOf(key));
    return status == 0 ? std::optional(secret) : std::nullopt;
}

fs::path fileOf(const fs::path& folder, const std::string& name) {
    // The ending keeps a secret of any name from landing on the key file.
    return folder / (name + ".secret");
}

}  // namespace

std::optional<std::string> SecretStore::get(const std::string& name) const {
    if (folder_.empty()) return std::nullopt;
    // A file is there only if the last write could not use the keyring, so it is the newer of the two.
    const std::string sealed = readOrEmpty(fileOf(folder_, name));
    // A file that does not unseal gives nothing; the keyring is not tried then, as its value could
    // be older.
    return sealed.empty() ? readKeyring(folder_, name) : unseal(sealed, readOrEmpty(folder_ / kKeyFile));
}

bool SecretStore::set(const std::string& name, const std::string& secret) {
    if (folder_.empty()) return false;
    try {
        if (writeKeyring(folder_, name, secret)) {
            // A file left from an earlier write would hide the new value from get(). A file that
            // is not there is no error, but one that cannot be removed throws and makes set()
            // return false.
            remove(fileOf(folder_, name));
        } else {
            writePrivateFile(fileOf(folder_, name), seal(secret, installationKey(folder_)));
        }
    } catch (const std::runtime_error& failure) {
        log::error("cannot keep the secret {}: {}", name, failure.what());
        return false;
    }
    return true;
}

}  // namespace qv
