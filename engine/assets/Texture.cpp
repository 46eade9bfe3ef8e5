#include "engine/assets/Texture.h"

#include <map>

#include "engine/core/Content.h"
#include "engine/core/Data.h"
#include "engine/core/Log.h"

namespace qv {

TexturePtr Texture::find(std::string_view path) {
    static std::map<std::string, TexturePtr, std::less<>> found;
    if (const auto known = found.find(path); known != found.end()) return known->second;
    const auto file = content::find(path, ".png");
    return file ? found.emplace(path, fromFile(*file)).first->second : nullptr;
}

TexturePtr Texture::load(std::string_view path) {
    TexturePtr texture = find(path);
    if (!texture) throw Error("There is no picture \"{}\"", path);
    return texture;
}

TexturePtr Texture::fromFile(const std::filesystem::path& file) {
    static std::map<std::filesystem::path, TexturePtr> loaded;
    TexturePtr& texture = loaded[file.lexically_normal()];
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

void Texture::write(int x, int y, PixelSize size, std::span<const Rgba> pixels) {
    if (size.width < 1 || size.height < 1) return;
    const bool inside =
        x >= 0 && y >= 0 && x + size.width <= pixels_.size.width && y + size.height <= pixels_.size.height;
    if (!inside || std::ssize(pixels) < size.width * size.height) throw Error("A write does not fit its texture");
    for (int row = 0; row < size.height; ++row) {
        std::ranges::copy(pixels.subspan(row * size.width, size.width), &pixels_.at(x, y + row));
    }
    changed_.first = changed_.end > 0 ? std::min(changed_.first, y) : y;
    changed_.end = std::max(changed_.end, y + size.height);
}

void readField(const Data& data, TexturePtr& value, SceneObject&) {
    value = data ? Texture::find(data.text()) : nullptr;
    if (data && !value) data.fail("there is no picture \"" + data.text() + '"');
}

}  // namespace qv
