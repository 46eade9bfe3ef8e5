#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace qv::bake {

/// Rows of RGBA values from 0 to 1, top row first, with straight alpha: a PNG file's contents.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Vec4 fill = Vec4(0));

    /// Throws when the bytes are no picture.
    static Picture fromPng(std::string_view bytes);
    /// An opaque picture is written without its alpha channel.
    std::string toPng() const;

    int width() const { return width_; }
    int height() const { return height_; }
    Vec4& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Vec4& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    /// Filtered; the picture repeats beyond (0, 0) and (1, 1).
    Vec4 sample(Vec2 uv) const;
    /// Weighted by alpha.
    Vec4 average() const;
    /// Each block of `factor` by `factor` pixels becomes one.
    Picture shrunk(int factor) const;
    /// Gives invisible pixels the colour of their visible neighbours, so that filtering draws no dark fringe.
    void bleedColors();

private:
    Vec4 averageOf(int left, int top, int width, int height) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Vec4> pixels_;
};

}  // namespace qv::bake
