/*
 * Gives a test a folder of its own under the system's temporary folder and removes it with all its
 * contents.
 */
#include "tests/support/ScratchFolder.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace qv {

ScratchFolder::ScratchFolder() {
    std::string name = std::filesystem::temp_directory_path() / "quorvane-XXXXXX";
    // mkdtemp overwrites the six X in place, so name then holds the real path.
    if (!mkdtemp(name.data())) throw Error("cannot make the folder {}", name);
    path_ = name;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw for a failed removal, which would end the
    // program in a destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchFolder::write(const std::filesystem::path& file, std::string_view bytes) const {
    std::filesystem::path whole = path_ / file;
    std::filesystem::create_directories(whole.parent_path());
    std::ofstream(whole, std::ios::binary) << bytes;
    return whole;
}

}  // namespace qv
