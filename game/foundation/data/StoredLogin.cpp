#include "game/foundation/data/StoredLogin.h"

#include "engine/device/Device.h"

namespace qv {
namespace {

constexpr const char* kKindKey = "AutoLogin";
constexpr const char* kUserIdKey = "UserId";
constexpr const char* kPasswordKey = "Password";

}  // namespace

std::optional<LoginKind> StoredLogin::kind() {
    const auto code =
        Device::settings().getInt(kKindKey, static_cast<int>(LoginKind::Account), static_cast<int>(LoginKind::Guest));
    return code ? std::optional(static_cast<LoginKind>(*code)) : std::nullopt;
}

void StoredLogin::setKind(LoginKind kind) {
    Device::settings().set(kKindKey, static_cast<int>(kind));
}

void StoredLogin::forgetKind() {
    Device::settings().erase(kKindKey);
}

std::optional<std::string> StoredLogin::userId() {
    return Device::settings().getText(kUserIdKey);
}

std::optional<std::string> StoredLogin::password() {
    std::optional<std::string> plain = Device::settings().getText(kPasswordKey);
    if (!plain) return Device::secrets().get(kPasswordKey);
    Device::secrets().set(kPasswordKey, *plain);
    Device::settings().erase(kPasswordKey);
    return plain;
}

void StoredLogin::setAccount(const std::string& userId, const std::string& password) {
    Device::settings().set(kUserIdKey, userId);
    Device::settings().erase(kPasswordKey);
    Device::secrets().set(kPasswordKey, password);
}

}  // namespace qv
