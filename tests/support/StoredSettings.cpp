/*
 * Opens settings.db in the given folder and turns each row of its table into one line of text.
 */
#include "tests/support/StoredSettings.h"

#include <fmt/format.h>

#include "engine/data/Database.h"

namespace qv {

std::vector<std::string> storedSettings(const std::filesystem::path& folder) {
    Database database(folder / "settings.db");
    std::vector<std::string> rows;
    for (const Database::Row& row : database.run("SELECT key, value FROM settings ORDER BY key")) {
        std::string line = std::get<std::string>(row[0]) + "=";
        // The value's type can differ by row, so visit formats whichever one is held.
        std::visit([&](const auto& value) { line += fmt::format("{}", value); }, row[1]);
        rows.push_back(line);
    }
    return rows;
}

}  // namespace qv
