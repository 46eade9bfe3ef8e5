/*
 * Spoils a settings file in several ways and checks that the store returns to its last good copy,
 * or starts empty when that copy is unusable too, and that an erased value is gone from the disk.
 * In the damage test each store object stands for one start of the program, and its block closes
 * it before the file is touched.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/device/SecretStore.h"
#include "engine/device/SettingsStore.h"
#include "tests/support/AccountServer.h"
#include "tests/support/ScratchFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Opening for both reading and writing keeps the rest of the file, where writing alone would empty
// it. The pattern is fixed, so each run does the same damage.
void overwrite(const fs::path& file, std::uintmax_t offset, std::size_t count) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(static_cast<std::streamoff>(offset));
    for (std::size_t k = 0; k < count; ++k) stream.put(static_cast<char>(k * 37 + 11));
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

const Damage kDamages[] = {
    {"emptied", [](const fs::path& file) { fs::resize_file(file, 0); }},
    {"cut after its header", [](const fs::path& file) { fs::resize_file(file, 100); }},
    {"cut in half", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
    {"scribbled from the start", [](const fs::path& file) { overwrite(file, 0, 600); }},
    {"its table scribbled", [](const fs::path& file) { overwrite(file, 4096, 4096); }},
};

TEST(SettingsStore, ADamagedFileFallsBackToTheLastCopyOpenedWholeAndTheSecretsStay) {
    // The count is shared by the whole process, so only its change matters: recovering from damage
    // must not be logged as an error.
    const int errorsBefore = log::errorCount();
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        const ScratchFolder device;
        const fs::path file = device.path() / "settings.db";
        // Lives in the same folder as the settings, to show that recovery leaves it alone.
        SecretStore(device.path()).set("Password", "pw-7731");
        {
            SettingsStore first(file);
            first.set("GraphicsQuality", 2);
            first.set("UserId", "ada");
        }
        {
            // This start's copy holds what the first start left.
            SettingsStore second(file);
            second.set("GraphicsQuality", 3);
            second.set("MusicVolume", 0.5f);
        }
        damage.apply(file);

        {
            const SettingsStore third(file);
            // The copy was taken when the second store opened, so it holds 2. The later 3 and the
            // music volume were written after that and are lost.
            EXPECT_EQ(third.getInt("GraphicsQuality"), 2);
            EXPECT_EQ(third.getText("UserId"), "ada");
            EXPECT_FALSE(third.has("MusicVolume"));
        }
        EXPECT_EQ(SecretStore(device.path()).get("Password"), "pw-7731");
        EXPECT_TRUE(fs::exists(file.string() + ".damaged-1")) << "the damaged file is kept aside";

        // Without a copy that can be read, the store starts empty, and still works.
        damage.apply(file);
        // Cuts the copy as well, which leaves nothing to fall back to.
        fs::resize_file(file.string() + ".last-good", 300);
        {
            SettingsStore fourth(file);
            EXPECT_FALSE(fourth.has("UserId"));
            EXPECT_TRUE(fourth.set("UserId", "ada"));
        }
        // Opened once more to prove that the fresh store really reached the file.
        EXPECT_EQ(SettingsStore(file).getText("UserId"), "ada");
    }
    EXPECT_EQ(log::errorCount(), errorsBefore);
}

TEST(SettingsStore, AnErasedValueLeavesNoTraceEvenFromInsideABatch) {
    const ScratchFolder device;
    const fs::path file = device.path() / "settings.db";
    {
        SettingsStore store(file);
        store.set("Password", "clear-7731");
    }
    // Opening again after the password was stored gives the value a chance to be in the copy too,
    // so erasing has to clean more than the main file.
    SettingsStore store(file);
    {
        // Both batches end with this block, the inner one first. The erase is made between them,
        // so its cleaning up must not get lost in the nesting.
        const SettingsStore::Batch outer(store);
        store.erase("Password");
        const SettingsStore::Batch inner(store);
        store.set("UserId", "ada");
    }
    EXPECT_FALSE(store.has("Password"));
    EXPECT_FALSE(anyFileHolds(device.path(), "clear-7731")) << "the file, its journal or its copy keeps it";
    EXPECT_EQ(SettingsStore(file).getText("UserId"), "ada");
}

}  // namespace
}  // namespace qv
