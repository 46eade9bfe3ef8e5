/*
 * Makes textures from files, pixels, coverage masks and render targets, and reads file pictures
 * ahead on worker threads. `decodeAhead` queues a reading, `handOver` passes queued ones to the
 * workers within a budget of bytes, and `decode` takes the result or reads the file itself.
 * `forgetUntakenDecodes` drops what nobody took. The texture owns its reading; the queue and the
 * workers' tasks hold weak pointers, so a texture that goes takes its unstarted work along. Each
 * of these steps that frees room calls `handOver` again.
 */
#include "engine/assets/Texture.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Workers.h"
#include "engine/core/Content.h"
#include "engine/core/Data.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace qv {

namespace {

/// The workers read no further ahead of the renderer than this, so that a scene's pictures are not all in memory at
/// once beside its textures on the device; the rest wait to be handed to them.
constexpr std::int64_t kMostBytesAhead = 8 << 20;
/// A picture read ahead is normally drawn within a frame or two; one that is not is read again when it is.
constexpr std::int64_t kFramesKept = 120;

/// What the pictures handed to the workers and not yet taken take up, or will once read.
std::atomic<std::int64_t> bytesAhead = 0;

}  // namespace

/// A picture being read ahead. The main thread takes it; a worker fills it unless the main thread has come first.
struct Texture::Reading {
    // A worker moves a reading from Waiting to Working to Done. The main thread drops one that is
    // Waiting or Done, but leaves one that is Working until the worker has finished.
    enum class State { Waiting, Working, Done, Dropped };

    Reading(std::filesystem::path file, PixelSize size, bool withLevels)
        : file(std::move(file)),
          size(size),
          withLevels(withLevels),
          bytes(std::int64_t{4} * size.width * size.height * (withLevels ? 4 : 3) / 3) {}
    ~Reading() { stopCounting(); }

    /// Once it is taken or let go, or goes.
    void stopCounting() {
        // The exchange lets the bytes be given back once, however often this is called. It is
        // atomic because the last owner, and so the destructor, may be on a worker.
        if (counted.exchange(false)) bytesAhead -= bytes;
    }

    // A copy, so that the worker does not touch the texture, which may go meanwhile.
    const std::filesystem::path file;
    const PixelSize size;
    const bool withLevels;
    const std::int64_t bytes;
    /// The frame that asked for it.
    std::int64_t asked = 0;
    /// Whether it has been handed to the workers; for the main thread alone.
    bool handedOver = false;
    std::atomic<bool> counted = false;

    // Guards `state` and `levels`.
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Waiting;
    std::vector<Bitmap> levels;
};

namespace {

// The list must hold at least one level. One that already ends in a single texel is left as it is,
// so `decode` may call this on a complete set.
void addSmallerLevels(std::vector<Bitmap>& levels) {
    while (levels.back().size.width > 1 || levels.back().size.height > 1) levels.push_back(levels.back().halved());
}

// Runs on a worker or on the main thread, and returns at least one level. A picture whose size has
// changed since it was measured is replaced like an unreadable one, because the texture keeps the
// size it was made with.
std::vector<Bitmap> read(const std::filesystem::path& file, PixelSize size, bool withLevels) {
    std::vector<Bitmap> levels;
    try {
        Bitmap largest = Bitmap::loadPng(file);
        if (largest.size == size) levels.push_back(std::move(largest));
    } catch (const Error& failure) {
        log::error("{}", failure.what());
    }
    if (levels.empty()) levels.emplace_back(size, Rgba{});
    if (withLevels) addSmallerLevels(levels);
    return levels;
}

}  // namespace

TexturePtr Texture::find(std::string_view path) {
    const std::string file = assets::pictureFile(path);
    return file.empty() ? nullptr : fromFile(file);
}

TexturePtr Texture::load(std::string_view path) {
    TexturePtr texture = find(path);
    if (!texture) throw Error("There is no picture \"{}\"", path);
    return texture;
}

TexturePtr Texture::fromFile(const std::filesystem::path& file) {
    // The path is normalized so that "a/../b.png" and "b.png" share a slot. If measuring throws,
    // the slot stays empty and the next request tries again.
    TexturePtr& texture = assets::textureSlot(file.lexically_normal().string());
    if (!texture) {
        texture.reset(new Texture(Kind::File, Bitmap::measurePng(file)));
        texture->file_ = file;
    }
    return texture;
}

TexturePtr Texture::fromPixels(Bitmap pixels) {
    TexturePtr texture(new Texture(Kind::Memory, pixels.size));
    texture->pixels_ = std::move(pixels);
    return texture;
}

TexturePtr Texture::target(PixelSize size, int samples) {
    // A side of 0 or less is raised to 1, so the texture has at least one pixel.
    TexturePtr texture(new Texture(Kind::Target, {std::max(size.width, 1), std::max(size.height, 1)}));
    texture->samples_ = samples;
    return texture;
}

TexturePtr Texture::coverage(PixelSize size) {
    TexturePtr texture(new Texture(Kind::Coverage, {std::max(size.width, 1), std::max(size.height, 1)}));
    texture->coverage_.assign(static_cast<std::size_t>(texture->width()) * texture->height(), 0);
    return texture;
}

// Throws before anything is changed. The noted rows are one span over all writes since the last
// take: rows 2 to 4 and then row 10 give first 2 and end 11, with the untouched rows between
// included. An end of 0 means that nothing is noted yet.
void Texture::noteWrite(int x, int y, PixelSize size, std::size_t valueCount) {
    const bool inside = x >= 0 && y >= 0 && x + size.width <= width() && y + size.height <= height();
    if (!inside || valueCount < static_cast<std::size_t>(size.width) * size.height) {
        throw Error("A write does not fit its texture");
    }
    changed_.first = changed_.end > 0 ? std::min(changed_.first, y) : y;
    changed_.end = std::max(changed_.end, y + size.height);
}

void Texture::writeCoverage(int x, int y, PixelSize size, std::span<const std::uint8_t> values) {
    if (size.width < 1 || size.height < 1) return;
    if (kind_ != Kind::Coverage) throw Error("Only a coverage texture takes opacities");
    noteWrite(x, y, size, values.size());
    for (int row = 0; row < size.height; ++row) {
        std::ranges::copy(values.subspan(row * size.width, size.width),
                          coverage_.begin() + static_cast<std::ptrdiff_t>(y + row) * width() + x);
    }
}

std::vector<std::weak_ptr<Texture::Reading>>& Texture::readings() {
    static std::vector<std::weak_ptr<Reading>> all;
    return all;
}

void Texture::decodeAhead(bool withLevels) const {
    if (kind_ != Kind::File || deviceCopy) return;
    if (ahead_) {
        const std::lock_guard lock(ahead_->mutex);
        // Any other state means that the reading is still of use, even if it was asked for with
        // other levels, which `decode` makes up for.
        if (ahead_->state != Reading::State::Dropped) return;
    }
    ahead_ = std::make_shared<Reading>(file_, size_, withLevels);
    ahead_->asked = Time::frame();
    readings().push_back(ahead_);
    handOver();
}

void Texture::handOver() {
    for (const std::weak_ptr<Reading>& known : readings()) {
        const std::shared_ptr<Reading> reading = known.lock();
        if (!reading || reading->handedOver) continue;
        {
            const std::lock_guard lock(reading->mutex);
            if (reading->state != Reading::State::Waiting) continue;
        }
        // In the order asked: the rest wait for room rather than overtake.
        if (bytesAhead > 0 && bytesAhead + reading->bytes > kMostBytesAhead) return;
        reading->handedOver = true;
        reading->counted = true;
        bytesAhead += reading->bytes;
        assets::runInBackground([known] {
            const std::shared_ptr<Reading> taken = known.lock();
            if (!taken) return;
            {
                // Claims the reading under the lock, so that either this worker or the main thread
                // reads the file, not both. The reading itself is done unlocked, so the main
                // thread can look at the state meanwhile.
                const std::lock_guard lock(taken->mutex);
                if (taken->state != Reading::State::Waiting) return;
                taken->state = Reading::State::Working;
            }
            std::vector<Bitmap> levels = read(taken->file, taken->size, taken->withLevels);
            {
                const std::lock_guard lock(taken->mutex);
                taken->levels = std::move(levels);
                taken->state = Reading::State::Done;
            }
            taken->done.notify_all();
        });
    }
}

std::vector<Bitmap> Texture::decode(bool withLevels) const {
    if (const std::shared_ptr<Reading> reading = std::exchange(ahead_, nullptr)) {
        std::unique_lock lock(reading->mutex);
        // No worker has begun, so reading here is quicker than waiting for a turn; the task finds
        // it dropped and returns.
        if (reading->state == Reading::State::Waiting) reading->state = Reading::State::Dropped;
        reading->done.wait(lock, [&] { return reading->state != Reading::State::Working; });
        const bool wasRead = reading->state == Reading::State::Done;
        std::vector<Bitmap> levels = std::move(reading->levels);
        reading->state = Reading::State::Dropped;
        // Must come before `handOver`, which may lock this same mutex, as the reading is still in
        // the queue.
        lock.unlock();
        reading->stopCounting();
        handOver();
        if (wasRead) {
            // The reading may have been asked for with other levels: surplus ones are cut, and
            // missing ones are made here.
            if (!withLevels) levels.resize(1);
            if (withLevels) addSmallerLevels(levels);
            return levels;
        }
    }
    return read(file_, size_, withLevels);
}

void Texture::forgetUntakenDecodes() {
    std::erase_if(readings(), [](const std::weak_ptr<Reading>& known) {
        const std::shared_ptr<Reading> reading = known.lock();
        if (!reading) return true;
        // One asked for in frame 1000 is kept through frame 1120 and may go in 1121.
        if (Time::frame() - reading->asked <= kFramesKept) return false;
        const std::lock_guard lock(reading->mutex);
        if (reading->state == Reading::State::Working) return false;
        reading->state = Reading::State::Dropped;
        reading->levels = {};
        reading->stopCounting();
        return true;
    });
    handOver();
}

void readField(const Data& data, TexturePtr& value, SceneObject&) {
    value = data ? Texture::find(data.text()) : nullptr;
    if (data && !value) data.fail("there is no picture \"" + data.text() + '"');
}

}  // namespace qv
