#include "engine/assets/Texture.h"

#include <map>

#include "engine/assets/AssetStore.h"
#include "engine/core/Content.h"
#include "engine/core/Data.h"
#include "engine/core/Log.h"

namespace qv {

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
    TexturePtr texture(new Texture(Kind::Target, {std::max(size.width, 1), std::max(size.height, 1)}));
    texture->samples_ = samples;
    return texture;
}

TexturePtr Texture::coverage(PixelSize size) {
    TexturePtr texture(new Texture(Kind::Coverage, {std::max(size.width, 1), std::max(size.height, 1)}));
    texture->coverage_.assign(static_cast<std::size_t>(texture->width()) * texture->height(), 0);
    return texture;
}

void Texture::noteWrite(int x, int y, PixelSize size, std::size_t valueCount) {
    const bool inside = x >= 0 && y >= 0 && x + size.width <= width() && y + size.height <= height();
    if (!inside || valueCount < static_cast<std::size_t>(size.width) * size.height) {
        throw Error("A write does not fit its texture");
    }
    changed_.first = changed_.end > 0 ? std::min(changed_.first, y) : y;
    changed_.end = std::max(changed_.end, y + size.height);
}

void Texture::write(int x, int y, PixelSize size, std::span<const Rgba> pixels) {
    if (size.width < 1 || size.height < 1) return;
    if (kind_ != Kind::Memory) throw Error("Only a texture made from pixels takes pixels");
    noteWrite(x, y, size, pixels.size());
    for (int row = 0; row < size.height; ++row) {
        std::ranges::copy(pixels.subspan(row * size.width, size.width), &pixels_.at(x, y + row));
    }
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

void readField(const Data& data, TexturePtr& value, SceneObject&) {
    value = data ? Texture::find(data.text()) : nullptr;
    if (data && !value) data.fail("there is no picture \"" + data.text() + '"');
}

}  // namespace qv
