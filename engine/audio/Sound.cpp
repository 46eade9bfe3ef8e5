/*
 * Walks the chunks of a WAV file once to learn its format and where its samples lie, and reads the
 * samples only when asked. `find` keeps each sound that it makes in a map that is never emptied,
 * so repeated lookups share one object. `load` and `readField` build on it and turn a missing
 * sound into an error.
 */
#include "engine/audio/Sound.h"

#include <fstream>
#include <map>

#include "engine/core/Content.h"
#include "engine/core/Data.h"
#include "engine/core/Log.h"

namespace qv {
namespace {

constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kSampleBytes = 2;

// A short read leaves zeros at the end and fails the stream; the result still has the full size.
std::string readBytes(std::istream& stream, std::size_t count) {
    std::string bytes(count, '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(count));
    return bytes;
}

std::uint32_t readLittleEndian(std::istream& stream, std::size_t size) {
    const std::string bytes = readBytes(stream, size);
    std::uint32_t value = 0;
    // The bytes 44 AC 00 00 (hex) give 0x44 + 0xAC00 = 44100. The unsigned cast keeps bytes above
    // 127 from spreading their sign bit.
    for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << 8 * i;
    return value;
}

}  // namespace

Sound::Sound(std::string_view path, std::filesystem::path file)
    : name_(path.substr(path.rfind('/') + 1)), file_(std::move(file)) {
    std::ifstream stream(file_, std::ios::binary);
    const std::string header = readBytes(stream, 12);
    bool playable = false;

    while (stream && header.starts_with("RIFF") && header.ends_with("WAVE")) {
        const std::string chunk = readBytes(stream, 4);
        const std::uint32_t size = readLittleEndian(stream, 4);
        const std::streamoff start = stream.tellg();
        if (chunk == "fmt ") {
            const bool isPcm = readLittleEndian(stream, 2) == kPcm;
            channels_ = static_cast<int>(readLittleEndian(stream, 2));
            sampleRate_ = static_cast<int>(readLittleEndian(stream, 4));
            // Skips the byte rate (4) and the block size (2).
            stream.ignore(6);
            const bool is16Bit = readLittleEndian(stream, 2) == 8 * kSampleBytes;
            playable = isPcm && is16Bit && (channels_ == 1 || channels_ == 2) && sampleRate_ > 0;
        } else if (chunk == "data" && stream && playable) {
            samplesOffset_ = static_cast<std::uint32_t>(start);
            // A good format chunk must come first, so the channel count is not zero here. In
            // stereo, 176400 bytes make 44100 frames.
            frameCount_ = size / kSampleBytes / channels_;
            // Refuses a file cut short. The sum is taken in the wider type so that it cannot wrap.
            if (frameCount_ > 0 && std::uintmax_t{samplesOffset_} + size <= file_size(file_)) return;
        }
        // Counts from the chunk's start, whatever was read of it. Chunks are padded to even sizes:
        // one of 5 bytes takes 6. Past the end, the next read fails and ends the loop.
        stream.seekg(start + size + size % 2);
    }
    throw Error("{} is not a whole 16-bit mono or stereo WAV file", file_.string());
}

const Sound* Sound::find(std::string_view path) {
    static std::map<std::string, Sound, std::less<>> sounds;
    if (const auto known = sounds.find(path); known != sounds.end()) return &known->second;
    const auto file = content::find(path, ".wav");
    // Map entries do not move as others are added. A missing path is not remembered, so it is
    // searched for again each time.
    return file ? &sounds.emplace(path, Sound(path, *file)).first->second : nullptr;
}

const Sound& Sound::load(std::string_view path) {
    const Sound* sound = find(path);
    if (!sound) throw Error("there is no sound \"{}\"", path);
    return *sound;
}

std::string Sound::readSamples() const {
    std::ifstream stream(file_, std::ios::binary);
    stream.seekg(samplesOffset_);
    return readBytes(stream, std::size_t{frameCount_} * channels_ * kSampleBytes);
}

void readField(const Data& data, const Sound*& value, SceneObject&) {
    value = data ? &Sound::load(data.text()) : nullptr;
}

}  // namespace qv
