/*
 * Holds pixels as floats and converts them to and from PNG bytes through stb. Averaging, shrinking
 * and bleeding all rest on averageOf, which weighs colours by alpha so that clear pixels don't
 * tint the result. Sampling instead mixes the four nearest pixels as they are, which is why
 * bleedColors fills in the colours of invisible ones.
 */
#include "tools/bake/texture/Picture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace qv::bake {

Picture::Picture(int width, int height, Vec4 fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

Picture Picture::fromPng(std::string_view bytes) {
    int width = 0;
    int height = 0;
    // Asks for four channels whatever the file has, so the loop below can step by four.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> channels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                              &height, nullptr, 4),
        stbi_image_free);
    if (!channels) throw std::runtime_error("not a PNG picture");
    Picture picture(width, height);
    const stbi_uc* channel = channels.get();
    for (Vec4& pixel : picture.pixels_) {
        pixel = Vec4(channel[0], channel[1], channel[2], channel[3]) / 255.f;
        channel += 4;
    }
    return picture;
}

std::string Picture::toPng() const {
    const int channelCount = std::ranges::all_of(pixels_, [](const Vec4& pixel) { return pixel.a >= 1; }) ? 3 : 4;
    std::vector<unsigned char> channels;
    channels.reserve(pixels_.size() * channelCount);
    for (const Vec4& pixel : pixels_) {
        for (int i = 0; i < channelCount; ++i) {
            // Painting can push a colour past 1, and without the clamp it would wrap round to a
            // dark byte.
            channels.push_back(static_cast<unsigned char>(std::lround(clamp01(pixel[i]) * 255)));
        }
    }
    std::string bytes;
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    // A stride of 0 tells stb that rows follow each other without padding.
    stbi_write_png_to_func(append, &bytes, width_, height_, channelCount, channels.data(), 0);
    return bytes;
}

Vec4 Picture::sample(Vec2 uv) const {
    const Vec2 size(width_, height_);
    // Pixel centres lie at halves, hence the 0.5. Adding the size keeps the position positive, so
    // the casts round down: in a width of 4, u = 0 gives 3.5, an even mix of columns 3 and 0.
    const Vec2 position = glm::fract(uv) * size - 0.5f + size;
    const int x = static_cast<int>(position.x);
    const int y = static_cast<int>(position.y);
    const Vec2 share = glm::fract(position);
    const auto row = [&](int line) { return glm::mix(at(x % width_, line), at((x + 1) % width_, line), share.x); };
    return glm::mix(row(y % height_), row((y + 1) % height_), share.y);
}

Vec4 Picture::average() const {
    return averageOf(0, 0, width_, height_);
}

Picture Picture::shrunk(int factor) const {
    // Columns and rows that don't fill a block are dropped: a width of 10 with a factor of 4 gives
    // 2, from the first 8.
    Picture result(width_ / factor, height_ / factor);
    for (int y = 0; y < result.height_; ++y) {
        for (int x = 0; x < result.width_; ++x) result.at(x, y) = averageOf(x * factor, y * factor, factor, factor);
    }
    return result;
}

void Picture::bleedColors() {
    constexpr int kReach = 2;
    // Alpha below half a step would be written as 0 in a byte.
    constexpr float kVisible = 0.5f / 255;
    // Reads from a copy, since the loop clears faint alphas that later neighbours still have to
    // weigh.
    const Picture source = *this;
    const Vec3 overall = average();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (at(x, y).a >= kVisible) continue;
            const int left = std::max(x - kReach, 0);
            const int top = std::max(y - kReach, 0);
            const Vec4 near = source.averageOf(left, top, std::min(x + kReach + 1, width_) - left,
                                               std::min(y + kReach + 1, height_) - top);
            // With nothing visible in the 5 by 5 block, the whole picture's average colour is
            // used.
            at(x, y) = Vec4(near.a > 0 ? Vec3(near) : overall, 0);
        }
    }
}

// An opaque red pixel beside a clear black one averages to pure red at alpha 0.5. The sum is in
// doubles because a float would lose small shares over millions of pixels.
Vec4 Picture::averageOf(int left, int top, int width, int height) const {
    glm::dvec4 sum(0);
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) sum += Vec4(Vec3(at(x, y)) * at(x, y).a, at(x, y).a);
    }
    return sum.a > 0 ? Vec4(glm::dvec3(sum) / sum.a, sum.a / (width * height)) : Vec4(0);
}

}  // namespace qv::bake
