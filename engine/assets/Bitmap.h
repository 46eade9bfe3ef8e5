#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Math.h"
#include "engine/device/Screen.h"

namespace qv {

/// A colour in four bytes.
struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    static Rgba of(Color color) {
        const Vec4 bytes = glm::clamp(color.vec(), 0.f, 1.f) * 255.f + 0.5f;
        return {static_cast<std::uint8_t>(bytes.r), static_cast<std::uint8_t>(bytes.g),
                static_cast<std::uint8_t>(bytes.b), static_cast<std::uint8_t>(bytes.a)};
    }
    Color color() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    bool operator==(const Rgba&) const = default;
};

/// Pixels in memory, the top row first. What cannot be read or written is an `Error`.
struct Bitmap {
    PixelSize size;
    std::vector<Rgba> pixels;

    Bitmap() = default;
    explicit Bitmap(PixelSize size, Rgba fill = {0, 0, 0, 0});

    static Bitmap loadPng(const std::filesystem::path& file);
    /// Reads no more than the file's header.
    static PixelSize measurePng(const std::filesystem::path& file);
    /// Red, green and blue only.
    void savePng(const std::filesystem::path& file) const;
    /// The next smaller level of detail: half as wide and high (at least one texel), each texel the mean of the four
    /// beneath it.
    Bitmap halved() const;

    Rgba& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * size.width + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size.width + x]; }
};

}  // namespace qv
