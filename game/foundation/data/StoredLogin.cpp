#include "game/foundation/data/StoredLogin.h"

#include "engine/device/Device.h"

namespace qv {
namespace {

constexpr const char* kKindKey = "AutoLogin";
constexpr const char* kUserIdKey = "UserId";
constexpr const char* kPasswordKey = "Password";
/// The account's password is in one of two secrets, and the next account's goes to the other, which becomes the
/// account's own in the same write as its id: a kill leaves the old pair or the new, never one's id with another's
/// password. The first is where a password has always been kept.
constexpr const char* kSlotKey = "PasswordSlot";
constexpr const char* kSlots[] = {"Password", "Password2"};

int currentSlot() {
    return Device::settings().getInt(kSlotKey, 0, 1).value_or(0);
}

/// Moves a password kept in the clear to the account's secret, and answers it.
std::optional<std::string> takePlainPassword() {
    std::optional<std::string> plain = Device::settings().getText(kPasswordKey);
    if (!plain) return std::nullopt;
    Device::secrets().set(kSlots[currentSlot()], *plain);
    Device::settings().erase(kPasswordKey);
    return plain;
}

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
    std::optional<std::string> plain = takePlainPassword();
    return plain ? plain : Device::secrets().get(kSlots[currentSlot()]);
}

void StoredLogin::protectPassword() {
    takePlainPassword();
}

void StoredLogin::setAccount(const std::string& userId, const std::string& password) {
    const int slot = 1 - currentSlot();
    const bool kept = Device::secrets().set(kSlots[slot], password);
    const SettingsStore::Batch together(Device::settings());
    Device::settings().set(kUserIdKey, userId);
    if (kept) Device::settings().set(kSlotKey, slot);
    Device::settings().erase(kPasswordKey);
}

}  // namespace qv
