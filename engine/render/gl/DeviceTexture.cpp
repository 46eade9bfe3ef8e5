/*
 * Keeps a texture's copy on the device in step with it, and lets that copy serve as a drawing
 * target. Pixels go up through `of`, which makes the copy when there is none for this context and
 * otherwise sends only changed rows. Drawing goes the other way: `drawInto` binds a framebuffer,
 * `resolve` brings multisampled results into the texture, and only then do `copyToWindow` and
 * `read` see them. Framebuffers and renderbuffers are made when first needed.
 */
#include "engine/render/gl/DeviceTexture.h"

#include <bit>

#include "engine/core/Log.h"

namespace qv::gl {
namespace {

/// A unit that no program reads, so that uploading disturbs no binding.
constexpr GLenum kUploadUnit = GL_TEXTURE7;

// Zero stays zero, which makes `drawInto` draw straight into the texture.
int supportedSamples(int wanted) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::min(wanted, most);
}

}  // namespace

// The texture owns the result, so the reference lasts no longer than the texture or its present
// copy.
DeviceTexture& DeviceTexture::of(const Texture& texture, bool mipmaps) {
    const auto* known = static_cast<DeviceTexture*>(texture.deviceCopy.get());
    const bool fresh = !known || !known->name_.valid();
    const bool fromFile = texture.kind() == Texture::Kind::File;
    const bool coverage = texture.kind() == Texture::Kind::Coverage;
    if (fresh) {
        texture.deviceCopy = std::make_unique<DeviceTexture>(texture.size(), mipmaps && fromFile, texture.samples(),
                                                             coverage ? GL_R8 : GL_RGBA8);
    }
    auto& copy = static_cast<DeviceTexture&>(*texture.deviceCopy);

    const Texture::Rows everything{0, texture.height()};
    const Texture::Rows changed = texture.takeChangedRows();
    if (texture.kind() == Texture::Kind::Memory) {
        // A fresh copy has undefined contents, so it takes all rows, whatever the texture reports
        // as changed.
        copy.upload(texture.pixels(), fresh ? everything : changed);
    } else if (coverage) {
        copy.uploadCoverage(texture.coverageValues(), fresh ? everything : changed);
    } else if (fresh) {
        const std::vector<Bitmap> levels =
            fromFile ? texture.decode(mipmaps) : std::vector<Bitmap>{Bitmap(texture.size())};
        copy.upload(levels.front(), everything);
        // Relies on `upload` having left this texture bound on the upload unit.
        if (mipmaps && fromFile) copy.uploadSmallerLevels(std::span(levels).subspan(1));
    }
    return copy;
}

DeviceTexture::DeviceTexture(PixelSize size, bool mipmaps, int samples, GLenum format)
    : size_(size), samples_(supportedSamples(samples)) {
    // Enough levels to halve the longer side down to 1: 600 by 200 gives 10, from 600, 300, 150 to
    // 2 and 1. The storage is immutable, so the count cannot grow later.
    const int levels = mipmaps ? std::bit_width(static_cast<unsigned>(std::max(size.width, size.height))) : 1;
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexStorage2D(GL_TEXTURE_2D, levels, format, size.width, size.height);
    if (format == GL_R8) {
        for (GLenum white : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
            glTexParameteri(GL_TEXTURE_2D, white, GL_ONE);
        // Opacity sits in the red channel: a stored 51 reads as white with alpha 51 / 255 = 0.2.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
}

void DeviceTexture::upload(const Bitmap& bitmap, Texture::Rows rows) {
    // `end` is exclusive: rows 2 to 5 send three rows, starting at row 2. An empty range sends
    // nothing.
    if (rows.end <= rows.first) return;
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, size_.width, rows.end - rows.first, GL_RGBA, GL_UNSIGNED_BYTE,
                    &bitmap.at(0, rows.first));
}

void DeviceTexture::uploadSmallerLevels(std::span<const Bitmap> levels) {
    // Made as the file is read rather than by the device: the software renderer would first finish all that it has
    // been handed, and in a battle that stalls the frame that first shows the texture.
    for (int index = 1; const Bitmap& level : levels) {
        glTexSubImage2D(GL_TEXTURE_2D, index++, 0, 0, level.size.width, level.size.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        level.pixels.data());
    }
}

void DeviceTexture::uploadCoverage(const std::vector<std::uint8_t>& values, Texture::Rows rows) {
    if (rows.end <= rows.first) return;
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, name_);
    // Rows of single bytes are packed. At the default alignment of 4, rows 5 pixels wide would be
    // read 8 bytes apart. The default is put back for later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, size_.width, rows.end - rows.first, GL_RED, GL_UNSIGNED_BYTE,
                    &values[static_cast<std::size_t>(rows.first) * size_.width]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// Binds the framebuffer only when it makes it, and then for reading and drawing both, so callers
// bind the result themselves.
GLuint DeviceTexture::framebuffer() {
    if (!framebuffer_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.emplace());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
    }
    return *framebuffer_;
}

// Attaches to the framebuffer that is bound now, and only once. Colour and depth take the same
// `samples_`, without which the framebuffer would be incomplete.
void DeviceTexture::attach(std::optional<RenderbufferName>& buffer, GLenum format, GLenum attachment) {
    if (buffer) return;
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.emplace());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, size_.width, size_.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, *buffer);
}

void DeviceTexture::drawInto(bool withDepth) {
    if (samples_ > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_ ? *multisampled_ : multisampled_.emplace());
        attach(samplesBuffer_, GL_RGBA8, GL_COLOR_ATTACHMENT0);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
    }
    if (withDepth) attach(depthBuffer_, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    glViewport(0, 0, size_.width, size_.height);
}

void DeviceTexture::resolve() {
    // Without a multisampled framebuffer, the texture already holds the picture. This must run
    // before `freeDrawingBuffers`, which discards the samples.
    if (!multisampled_) return;
    // The drawing side comes first, since `framebuffer()` may bind a new object to both sides.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, *multisampled_);
    glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, size_.width, size_.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void DeviceTexture::freeDrawingBuffers() {
    // A framebuffer holds on to what is attached to it; the multisampled one goes whole.
    multisampled_.reset();
    samplesBuffer_.reset();
    // Depth hangs on this framebuffer only when the picture is not multisampled; otherwise
    // detaching changes nothing.
    if (depthBuffer_ && framebuffer_) {
        glBindFramebuffer(GL_FRAMEBUFFER, *framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    }
    depthBuffer_.reset();
}

void DeviceTexture::copyToWindow() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The swapped target rows turn the picture over: at a height of 720, its row 0 lands on window
    // row 719, the top one.
    glBlitFramebuffer(0, 0, size_.width, size_.height, 0, size_.height, size_.width, 0, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

Bitmap DeviceTexture::read() {
    Bitmap bitmap(size_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
    glReadPixels(0, 0, size_.width, size_.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}

DeviceTexture& sizedTarget(TexturePtr& target, PixelSize size, int samples) {
    size = {std::max(size.width, 1), std::max(size.height, 1)};
    // Compares the samples asked for, not those the device granted. If 8 are asked for and 4
    // granted, the target still matches next time and is not remade.
    if (!target || target->size() != size || target->samples() != samples) target = Texture::target(size, samples);
    return DeviceTexture::of(*target);
}

DeviceTexture& sizedPairTarget(TexturePtr& target, PixelSize size) {
    if (!target || target->size() != size) {
        target = Texture::target(size);
        // Set before `of` is called, which would otherwise make a four-channel copy.
        target->deviceCopy = std::make_unique<DeviceTexture>(target->size(), false, 0, GL_RG8);
    }
    return DeviceTexture::of(*target);
}

}  // namespace qv::gl
