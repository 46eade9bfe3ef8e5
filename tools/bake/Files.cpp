/*
 * Reads, writes, names and locks files for the bakery and its cache. Writing goes through a
 * partial file and a rename, and digests come from libsodium's generic hash.
 */
#include "tools/bake/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sodium.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <stdexcept>

namespace qv::bake {

std::optional<std::string> loadFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    // Fewer bytes than the size promised, as when the file shrinks meanwhile, count as unreadable.
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

void saveFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The thread's id keeps two writers of one file from sharing a partial file.
    const std::string partial = fmt::format("{}.{}.partial", file.string(), gettid());
    std::ofstream stream(partial, std::ios::binary);
    stream.write(bytes.data(), std::ssize(bytes));
    stream.close();
    // Checked after closing, since buffered bytes may fail to be written only then.
    if (!stream) throw std::runtime_error("cannot write " + file.string());
    std::filesystem::rename(partial, file);
}

std::string digestOf(std::string_view bytes) {
    [[maybe_unused]] static const int initialised = sodium_init();
    std::array<unsigned char, 16> digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                       nullptr, 0);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

FileLock::FileLock(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    descriptor_ = open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (descriptor_ < 0) throw std::runtime_error("cannot write " + file.string());
    // The lock belongs to this opening of the file, so threads of one process exclude each other
    // too. Closing the descriptor releases it.
    flock(descriptor_, LOCK_EX);
}

FileLock::~FileLock() {
    close(descriptor_);
}

}  // namespace qv::bake
