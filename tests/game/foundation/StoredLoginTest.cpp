/*
 * Checks that a password kept in either of two older ways is still found, that a newer one
 * replaces it, and that none stays readable on disk; reopening the data folder stands in for a
 * restart.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "game/foundation/data/StoredLogin.h"
#include "tests/support/AccountServer.h"
#include "tests/support/ScratchFolder.h"

namespace qv {
namespace {

TEST(StoredLogin, APasswordKeptByAnEarlierVersionIsStillFoundAndNoneIsLeftInClear) {
    const ScratchFolder device;
    Device::openDataFolder(device.path());
    // As earlier versions kept an account.
    Device::settings().set("UserId", "ada");
    Device::secrets().set("Password", "old-pw-4410");
    EXPECT_EQ(StoredLogin::password(), "old-pw-4410");

    // The second round returns to ada, whose password was old-pw-4410 until now: the newly set one
    // must win over it.
    for (const char* account : {"bob", "ada", "cy"}) {
        StoredLogin::setAccount(account, std::string(account) + "-pw-4410");
        Device::openDataFolder(device.path());
        EXPECT_EQ(StoredLogin::userId(), account);
        EXPECT_EQ(StoredLogin::password(), std::string(account) + "-pw-4410");
    }

    // Earlier still, a password stood in the settings themselves.
    Device::settings().set("Password", "plain-pw-4410");
    // The clear password takes precedence over cy-pw-4410, which was set just before.
    EXPECT_EQ(StoredLogin::password(), "plain-pw-4410");
    Device::openDataFolder(device.path());
    EXPECT_EQ(StoredLogin::password(), "plain-pw-4410");
    EXPECT_FALSE(Device::settings().has("Password"));
    EXPECT_FALSE(anyFileHolds(device.path(), "plain-pw-4410"));
}

}  // namespace
}  // namespace qv
