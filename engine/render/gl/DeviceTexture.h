#pragma once

#include <optional>
#include <span>

#include "engine/assets/Texture.h"
#include "engine/render/gl/Name.h"

namespace qv::gl {

/// A texture on the device. Every picture there has its top row first, targets too.
class DeviceTexture : public DeviceCopy {
public:
    /// Uploads whatever the device does not have yet. A file gets mipmaps if the first caller asks for them.
    static DeviceTexture& of(const Texture& texture, bool mipmaps = false);

    /// A coverage texture keeps a byte a pixel (`GL_R8`), read as white with that opacity.
    DeviceTexture(PixelSize size, bool mipmaps, int samples, GLenum format = GL_RGBA8);

    GLuint name() const { return name_; }

    /// Draws go here from now on. A depth buffer is made for the first caller that asks for one.
    void drawInto(bool withDepth);
    /// Makes what was drawn readable, if it was drawn multisampled.
    void resolve();
    /// Frees the depth and multisampled buffers of a picture that is drawn once; they are made again if it is drawn
    /// again.
    void freeDrawingBuffers();
    /// The window has its bottom row first.
    void copyToWindow();
    Bitmap read();

private:
    GLuint framebuffer();
    void upload(const Bitmap& bitmap, Texture::Rows rows);
    /// Those below the largest, from the next smaller one; the largest must be bound for uploading.
    void uploadSmallerLevels(std::span<const Bitmap> levels);
    void uploadCoverage(const std::vector<std::uint8_t>& values, Texture::Rows rows);
    void attach(std::optional<RenderbufferName>& buffer, GLenum format, GLenum attachment);

    PixelSize size_;
    int samples_;
    TextureName name_;
    std::optional<FramebufferName> framebuffer_;
    std::optional<FramebufferName> multisampled_;
    std::optional<RenderbufferName> samplesBuffer_;
    std::optional<RenderbufferName> depthBuffer_;
};

/// Makes `target` anew unless it already has that size and sampling.
DeviceTexture& sizedTarget(TexturePtr& target, PixelSize size, int samples = 0);
/// The same for a target of two channels, red and green, for half the memory of four.
DeviceTexture& sizedPairTarget(TexturePtr& target, PixelSize size);

}  // namespace qv::gl
