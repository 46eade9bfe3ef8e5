/*
 * Returns the certificate and key files of a folder, and creates them with OpenSSL when either is
 * absent. A new pair starts with a P-256 key, which signs a certificate for the given names; both
 * are then written as PEM. OpenSSL objects sit in owning pointers, so they are freed when `check`
 * turns a failed step into an exception.
 */
#include "servers/accounts/Certificate.h"

#include <arpa/inet.h>
#include <fmt/ranges.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/data/PrivateFile.h"

namespace qv::accounts {
namespace {

constexpr long kDaySeconds = 24 * 60 * 60;
constexpr long kValidDays = 3650;

// The deleter is a function pointer, so each owner must be given the free function of its type; it
// is not called for null.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void check(bool succeeded) {
    if (!succeeded) throw Error("cannot make a certificate; is every --name a host name or an IP address?");
}

std::string alternativeNames(const std::vector<std::string>& names) {
    std::vector<std::string> entries;
    for (const std::string& name : names) {
        in6_addr parsed;
        const bool isAddress = inet_pton(AF_INET, name.c_str(), &parsed) || inet_pton(AF_INET6, name.c_str(), &parsed);
        entries.push_back((isAddress ? "IP:" : "DNS:") + name);
    }
    return fmt::format("{}", fmt::join(entries, ","));
}

void addExtension(X509& certificate, int kind, const std::string& value) {
    X509V3_CTX context;
    // Issuer and subject are the same certificate, since it signs itself.
    X509V3_set_ctx(&context, &certificate, &certificate, nullptr, nullptr, 0);
    const Owned<X509_EXTENSION> extension(X509V3_EXT_conf_nid(nullptr, &context, kind, value.c_str()),
                                          X509_EXTENSION_free);
    // OpenSSL adds a copy, so `extension` is still ours to free. A value it cannot parse gives
    // null and fails the check.
    check(extension && X509_add_ext(&certificate, extension.get(), -1));
}

Owned<X509> selfSigned(EVP_PKEY& key, const std::vector<std::string>& names) {
    Owned<X509> certificate(X509_new(), X509_free);
    const Owned<BIGNUM> serial(BN_new(), BN_free);
    // The top bit of the 127 is set, so the serial is never zero, and it stays positive within 16
    // bytes.
    check(certificate && serial && BN_rand(serial.get(), 127, BN_RAND_TOP_ONE, BN_RAND_BOTTOM_ANY));
    X509* const draft = certificate.get();
    X509_set_version(draft, X509_VERSION_3);
    BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(draft));
    // Starting a day early lets clients whose clocks run behind accept it at once.
    X509_gmtime_adj(X509_getm_notBefore(draft), -kDaySeconds);
    X509_gmtime_adj(X509_getm_notAfter(draft), kValidDays * kDaySeconds);

    X509_NAME* subject = X509_get_subject_name(draft);
    const auto* commonName = reinterpret_cast<const unsigned char*>("Quorvane accounts");
    check(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, commonName, -1, -1, 0) &&
          X509_set_issuer_name(draft, subject) && X509_set_pubkey(draft, &key));
    addExtension(*draft, NID_subject_alt_name, alternativeNames(names));
    addExtension(*draft, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(*draft, NID_ext_key_usage, "serverAuth");
    // Signing comes last because the signature covers the fields and extensions set above; a later
    // change would invalidate it.
    check(X509_sign(draft, &key, EVP_sha256()) > 0);
    return certificate;
}

template <class Write>
void savePem(const std::filesystem::path& file, Write write) {
    const Owned<BIO> buffer(BIO_new(BIO_s_mem()), BIO_vfree);
    check(buffer && write(buffer.get()));
    char* bytes = nullptr;
    // `bytes` points into the buffer's own memory, so it must be used before `buffer` is freed.
    const auto size = static_cast<std::size_t>(BIO_get_mem_data(buffer.get(), &bytes));
    writePrivateFile(file, {bytes, size});
}

}  // namespace

Certificate Certificate::inFolder(const std::filesystem::path& folder, std::vector<std::string> names) {
    Certificate files{folder / "certificate.pem", folder / "key.pem"};
    // An existing pair is returned as it is: `names` has no effect on it.
    if (exists(files.certificateFile) && exists(files.keyFile)) return files;

    names.insert(names.begin(), {"localhost", "127.0.0.1"});
    const Owned<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    check(key != nullptr);
    const Owned<X509> certificate = selfSigned(*key, names);
    // The key is written without a passphrase, so its file must stay private. It goes first: if
    // saving the certificate then fails, the next call finds no full pair and makes a new one.
    savePem(files.keyFile, [&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), {}, {}, 0, {}, {}); });
    savePem(files.certificateFile, [&](BIO* out) { return PEM_write_bio_X509(out, certificate.get()); });

    using std::filesystem::perms;
    // Only the certificate, which is public, becomes readable to others.
    permissions(files.certificateFile, perms::group_read | perms::others_read, std::filesystem::perm_options::add);
    return files;
}

}  // namespace qv::accounts
