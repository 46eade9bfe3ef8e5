#include "engine/ui/GlyphAtlas.h"

namespace qv::ui {

namespace {

constexpr int kWidth = 2048;
/// A few shelves: the letters of one language at the sizes of its screens seldom need more.
constexpr int kFirstHeight = 128;
constexpr int kMostHeight = 2048;
/// Clear pixels around each glyph, so that filtering never reaches a neighbour.
constexpr int kRim = 1;

}  // namespace

GlyphAtlas::Entry GlyphAtlas::find(const Glyph& glyph, int pixelSize) {
    const std::pair key{&glyph, pixelSize};
    if (const auto found = entries_.find(key); found != entries_.end()) return found->second;
    const GlyphBitmap bitmap = font::render(glyph, pixelSize);
    const Entry entry = bitmap.coverage.empty() ? Entry{} : add(bitmap);
    return entries_[key] = entry;
}

void GlyphAtlas::grow() {
    const TexturePtr old = std::exchange(texture_, Texture::coverage({kWidth, texture_->height() * 2}));
    texture_->writeCoverage(0, 0, old->size(), old->coverageValues());
    // Those already handed out keep the old texture, which stays good while they hold it.
    for (auto& [key, entry] : entries_) {
        if (entry.texture != old) continue;
        entry.texture = texture_;
        entry.uv.y /= 2;
        entry.uv.height /= 2;
    }
}

GlyphAtlas::Entry GlyphAtlas::add(const GlyphBitmap& bitmap) {
    const glm::ivec2 size = bitmap.size + 2 * kRim;
    if (cursor_.x + size.x > kWidth) cursor_ = {0, cursor_.y + std::exchange(shelfHeight_, 0)};
    if (texture_ && cursor_.y + size.y > kMostHeight) texture_ = nullptr;
    if (!texture_) {
        entries_.clear();
        texture_ = Texture::coverage({kWidth, kFirstHeight});
        cursor_ = {0, 0};
        shelfHeight_ = 0;
    }
    while (cursor_.y + size.y > texture_->height()) grow();

    std::vector<std::uint8_t> opacities(size.x * size.y, 0);
    for (int y = 0; y < bitmap.size.y; ++y) {
        for (int x = 0; x < bitmap.size.x; ++x) {
            opacities[(y + kRim) * size.x + x + kRim] = bitmap.coverage[y * bitmap.size.x + x];
        }
    }
    texture_->writeCoverage(cursor_.x, cursor_.y, {size.x, size.y}, opacities);

    const Vec4 place(bitmap.offset - kRim, size);
    const Vec4 uv = Vec4(cursor_, size) / Vec4(kWidth, texture_->height(), kWidth, texture_->height());
    cursor_.x += size.x;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return {texture_, {place.x, place.y, place.z, place.w}, {uv.x, uv.y, uv.z, uv.w}};
}

}  // namespace qv::ui
