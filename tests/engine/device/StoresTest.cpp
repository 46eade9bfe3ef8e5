/*
 * Tests the settings and secret stores on real files. Settings must survive a damaged file and a
 * writer process killed in mid-write; secrets must stay unreadable in the files, in another
 * installation and after a change of one bit. The kill test forks a child that writes without end,
 * waits for its first byte on a pipe, kills it and then opens the same file itself.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/device/SecretStore.h"
#include "engine/device/SettingsStore.h"
#include "tests/support/Environment.h"
#include "tests/support/ScratchFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so nothing is translated. A file that cannot be opened gives an empty string,
// not an exception.
std::string bytesOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

/// What the writer below stores as its text at step n.
std::string textOfStep(int n) {
    // The leading number ties a text to its step, and the changing length, 0 to 996, makes a
    // mixture of two values visible. Step 3 gives "3:xxx".
    return fmt::format("{}:{}", n, std::string(n % 997, 'x'));
}

/// Writes ever newer values until it is killed; tells `ready` once the first is kept.
[[noreturn]] void writeUntilKilled(const fs::path& file, int ready) {
    SettingsStore store(file);
    // Goes on from what the last round kept, so the numbers grow from one round to the next.
    const int start = store.getInt("n").value_or(0);
    for (int n = start + 1;; ++n) {
        store.set("n", n);
        store.set("text", textOfStep(n));
        // Sent only after both values of the first step are stored, so the reader may count on
        // finding a number and a text.
        if (n == start + 1) (void)!write(ready, "!", 1);
    }
}

TEST(SettingsStoreTest, ADamagedFileIsSetAsideUntouchedAndTheStoreStartsAfresh) {
    const ScratchFolder folder;
    const std::string damage(600, '#');
    const fs::path file = folder.write("settings.db", damage);
    {
        SettingsStore store(file);
        EXPECT_FALSE(store.has("volume"));
        EXPECT_TRUE(store.set("volume", 7));
    }
    EXPECT_EQ(bytesOf(folder.path() / "settings.db.damaged-1"), damage);
    EXPECT_EQ(SettingsStore(file).getInt("volume"), 7) << "the new file is kept";

    folder.write("settings.db", "damaged again, and differently");
    SettingsStore(file).set("volume", 3);
    // Set-aside files are numbered upwards; the second one must not overwrite the first.
    EXPECT_EQ(bytesOf(folder.path() / "settings.db.damaged-1"), damage) << "an earlier one set aside stays";
    EXPECT_EQ(bytesOf(folder.path() / "settings.db.damaged-2"), "damaged again, and differently");
    EXPECT_EQ(SettingsStore(file).getInt("volume"), 3);
}

TEST(SettingsStoreTest, AKillAtAnyMomentLeavesTheOldValueOrTheNew) {
    const ScratchFolder folder;
    const fs::path file = folder.path() / "settings.db";
    int last = 0;
    for (int round = 0; round < 6; ++round) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        // The child never returns from here, so it cannot run the rest of the test a second time.
        if (writer == 0) writeUntilKilled(file, pipe[1]);
        char ready = 0;
        // Blocks until the first step is kept; a kill before that could leave the first round with
        // no value at all.
        ASSERT_EQ(read(pipe[0], &ready, 1), 1);
        // Waits 1, 4, 7, 10, 13 and 16 ms, so that the kills land at different points of the
        // writing.
        usleep(1000 * (1 + round * 3));
        kill(writer, SIGKILL);
        // Makes sure the writer is gone before its file is opened here.
        waitpid(writer, nullptr, 0);
        close(pipe[0]);
        close(pipe[1]);

        const SettingsStore store(file);
        const std::optional<int> n = store.getInt("n");
        ASSERT_TRUE(n.has_value()) << "round " << round;
        // The child starts at last + 1 and reports once that is stored, so the number must have
        // grown.
        EXPECT_GT(*n, last) << "what was kept before the kill is still there";
        const std::optional<std::string> text = store.getText("text");
        ASSERT_TRUE(text.has_value());
        // The number is set before the text, so a kill between the two leaves the text one step
        // behind, such as 8 beside "7:xxxxxxx".
        EXPECT_TRUE(*text == textOfStep(*n) || *text == textOfStep(*n - 1)) << "a whole value, never part of one";
        last = *n;
    }
}

TEST(SecretStoreTest, WithoutAKeyringASecretIsSealedInFilesOnlyTheUserCanReadAndOnlyThisInstallationCanOpen) {
    const ScratchFolder folder;
    // No desktop bus, so no keyring.
    Environment environment;
    // The runtime folder is changed too, because a session bus can also be found through a socket
    // there.
    environment.set("DBUS_SESSION_BUS_ADDRESS", nullptr).set("XDG_RUNTIME_DIR", folder.path().c_str());
    const fs::path mine = folder.path() / "mine";
    const fs::path other = folder.path() / "other";
    fs::create_directories(mine);
    fs::create_directories(other);
    const std::string password = "correct horse battery";

    SecretStore store(mine);
    ASSERT_TRUE(store.set("Password", password));
    EXPECT_EQ(store.get("Password"), password);
    EXPECT_EQ(SecretStore(mine).get("Password"), password) << "it outlives the run";
    // Looks at everything in the folder, and so also at whatever is kept beside the secret itself.
    for (const auto& entry : fs::directory_iterator(mine)) {
        EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry.path();
        EXPECT_EQ(bytesOf(entry.path()).find(password), std::string::npos) << entry.path();
    }

    EXPECT_EQ(SecretStore(other).get("Password"), std::nullopt);
    // The sealed file alone is of no use elsewhere, since what opens it is not inside it.
    fs::copy_file(mine / "Password.secret", other / "Password.secret");
    EXPECT_EQ(SecretStore(other).get("Password"), std::nullopt) << "another installation has another key";

    std::string sealed = bytesOf(mine / "Password.secret");
    // Flips a single bit; the store must notice and give nothing, not a slightly different
    // password.
    sealed.back() ^= 1;
    fs::remove(mine / "Password.secret");
    std::ofstream(mine / "Password.secret", std::ios::binary) << sealed;
    EXPECT_EQ(store.get("Password"), std::nullopt) << "a damaged secret is no secret";
    // A damaged secret must not block storing a new one under the same name.
    EXPECT_TRUE(store.set("Password", "new"));
    EXPECT_EQ(store.get("Password"), "new");
}

}  // namespace
}  // namespace qv
