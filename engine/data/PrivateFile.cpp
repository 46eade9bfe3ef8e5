/*
 * Fills a temporary file, flushes it and renames it over the target.
 */
#include "engine/data/PrivateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace qv {

void writePrivateFile(const std::filesystem::path& file, std::string_view bytes) {
    // In the target's own folder, because a rename cannot cross file systems. `mkstemp` creates it
    // readable by the user alone.
    std::string draft = file.string() + ".XXXXXX";
    const int descriptor = mkstemp(draft.data());
    // The sync comes before the rename; otherwise a power cut could leave the new name without its
    // content.
    const bool written = descriptor >= 0 && write(descriptor, bytes.data(), bytes.size()) == std::ssize(bytes) &&
                         fsync(descriptor) == 0 && std::rename(draft.c_str(), file.c_str()) == 0;
    // Saved before `close` and `remove` can overwrite it.
    const int cause = errno;
    if (descriptor >= 0) close(descriptor);
    if (written) {
        // The rename itself reaches the disk with the folder's list of files.
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        const int listing = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listing >= 0) {
            fsync(listing);
            close(listing);
        }
        return;
    }
    std::remove(draft.c_str());
    throw Error("cannot write {}: {}", file.string(), std::strerror(cause));
}

}  // namespace qv
