#pragma once

#include <optional>
#include <string>

namespace qv {

enum class LoginKind { Account = 1, Guest = 2 };

/// What the device remembers of the last login. The password is only ever kept in protected storage.
class StoredLogin {
public:
    static std::optional<LoginKind> kind();
    static void setKind(LoginKind kind);
    static void forgetKind();

    static std::optional<std::string> userId();
    /// A password found in the plain settings store is moved to protected storage first.
    static std::optional<std::string> password();
    /// Moves a password that an earlier version kept in the plain settings store to protected storage, whether or not
    /// a login will read it.
    static void protectPassword();
    static void setAccount(const std::string& userId, const std::string& password);
};

}  // namespace qv
