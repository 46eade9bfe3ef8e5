/*
 * Moves pictures between files and memory through the stb libraries, and averages them down to
 * smaller levels. Loaded pixels come out with four channels whatever the file holds, so the rest
 * can treat them as one tight array of rows. A failed read or write is thrown with the file's
 * path.
 */
#include "engine/assets/Bitmap.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"

namespace qv {

Bitmap::Bitmap(PixelSize size, Rgba fill)
    : size(size), pixels(static_cast<std::size_t>(size.width) * size.height, fill) {}

Bitmap Bitmap::loadPng(const std::filesystem::path& file) {
    PixelSize size;
    // Asking for four channels makes stb expand grey or RGB files, so the bytes can be copied
    // straight over the `Rgba` array.
    const std::unique_ptr<stbi_uc, void (*)(void*)> bytes(
        stbi_load(file.c_str(), &size.width, &size.height, nullptr, STBI_rgb_alpha), stbi_image_free);
    if (!bytes) throw Error("{}: not a readable picture ({})", file.string(), stbi_failure_reason());
    Bitmap bitmap(size);
    std::memcpy(static_cast<void*>(bitmap.pixels.data()), bytes.get(), bitmap.pixels.size() * sizeof(Rgba));
    return bitmap;
}

PixelSize Bitmap::measurePng(const std::filesystem::path& file) {
    PixelSize size;
    if (!stbi_info(file.c_str(), &size.width, &size.height, nullptr)) {
        throw Error("{}: not a readable picture ({})", file.string(), stbi_failure_reason());
    }
    return size;
}

void Bitmap::savePng(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(pixels.size() * 3);
    for (const Rgba& pixel : pixels) rgb.insert(rgb.end(), {pixel.r, pixel.g, pixel.b});

    std::ofstream stream(file, std::ios::binary);
    const auto write = [](void* target, void* bytes, int count) {
        static_cast<std::ofstream*>(target)->write(static_cast<const char*>(bytes), count);
    };
    const bool encoded = stbi_write_png_to_func(write, &stream, size.width, size.height, 3, rgb.data(), 0);
    // The stream buffers, so a failed write may show only at the flush, after the encoder has
    // reported success.
    if (!encoded || !stream.flush()) throw Error("{}: cannot be written", file.string());
}

Bitmap Bitmap::halved() const {
    const PixelSize from = size;
    // An odd last row or column is left out: 5 wide gives 2, read from columns 0 to 3. A side of 1
    // stays 1, and the clamp in `texel` then reads its one texel twice.
    const PixelSize to{std::max(from.width / 2, 1), std::max(from.height / 2, 1)};
    Bitmap smaller(to);
    const auto texel = [&](int x, int y) {
        return pixels[static_cast<std::size_t>(std::min(y, from.height - 1)) * from.width +
                      std::min(x, from.width - 1)];
    };
    for (int y = 0; y < to.height; ++y) {
        for (int x = 0; x < to.width; ++x) {
            const Rgba corners[] = {texel(2 * x, 2 * y), texel(2 * x + 1, 2 * y), texel(2 * x, 2 * y + 1),
                                    texel(2 * x + 1, 2 * y + 1)};
            const auto mean = [&](std::uint8_t Rgba::*channel) {
                // Starting at 2 rounds to the nearest: 0, 0, 1, 1 gives 4 / 4 = 1, where a plain
                // division gives 0.
                int sum = 2;
                for (const Rgba& corner : corners) sum += corner.*channel;
                return static_cast<std::uint8_t>(sum / 4);
            };
            smaller.at(x, y) = {mean(&Rgba::r), mean(&Rgba::g), mean(&Rgba::b), mean(&Rgba::a)};
        }
    }
    return smaller;
}

}  // namespace qv
