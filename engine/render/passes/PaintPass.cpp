#include "engine/render/passes/PaintPass.h"

namespace qv {
namespace {

PaintPass* currentPass = nullptr;

/// Texels a pixel along the screen's rows or columns, whichever is more; 0 for a triangle without area.
float texelsPerPixel(const Painter::Vertex& a, const Painter::Vertex& b, const Painter::Vertex& c, Vec2 textureSize) {
    const glm::mat2 across(b.position - a.position, c.position - a.position);
    const float area = glm::determinant(across);
    if (std::abs(area) < 1e-6f) return 0;
    const glm::mat2 texels(b.uv - a.uv, c.uv - a.uv);
    const glm::mat2 perPixel = glm::mat2(textureSize.x, 0, 0, textureSize.y) * texels * glm::inverse(across);
    return std::max(glm::length(perPixel[0]), glm::length(perPixel[1]));
}

}  // namespace

PaintPass* PaintPass::current() {
    return currentPass;
}

void PaintPass::begin(PixelSize size) {
    size_ = size;
    currentPass = this;
    if (!std::exchange(warm_, true)) warmUpVeil();
}

void PaintPass::warmUpVeil() {
    static constexpr QuadVertex kNoArea[3] = {};
    static constexpr std::uint32_t kTriangle[] = {0, 1, 2};
    const Graphics::Drawn counted = device_.drawn;
    device_.setState(gl::Blend::Premultiplied, gl::Depth::Off);
    device_.bind(gl::Slot::Light, nullptr, gl::Sampling::Enlarged);
    device_.use(gl::Source::Painter, gl::kVeil);
    device_.draw(kNoArea, kTriangle);
    for (const gl::Sampling sampling : {gl::Sampling::Unscaled, gl::Sampling::Clamped, gl::Sampling::Enlarged}) {
        device_.use(gl::Source::Painter, gl::kTextured | gl::kVeil);
        device_.bind(gl::Slot::Main, nullptr, sampling);
        device_.draw(kNoArea, kTriangle);
    }
    device_.drawn = counted;
}

void PaintPass::add(const TexturePtr& texture, std::span<const Painter::Vertex> vertices,
                    std::span<const std::uint32_t> indices, const Rect& clip, Painter::Style style) {
    const Batch batch{texture, clip.intersection({0, 0, size_.vec().x, size_.vec().y}), style,
                      underVeil && veilLaid && veil};
    if (batch.clip.width <= 0 || batch.clip.height <= 0) return;
    if (batch != batch_) flush();
    batch_ = batch;
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (const Painter::Vertex& vertex : vertices)
        vertices_.push_back({Vec3(vertex.position, 0), vertex.uv, vertex.color});
    for (std::uint32_t index : indices) indices_.push_back(first + index);
    if (!texture || texture->kind() != Texture::Kind::File || shrinks_) return;
    for (std::size_t corner = 0; corner + 2 < indices.size() && !shrinks_; corner += 3) {
        shrinks_ = texelsPerPixel(vertices[indices[corner]], vertices[indices[corner + 1]],
                                  vertices[indices[corner + 2]], texture->size().vec()) > kSurelyEnlarged;
    }
}

void PaintPass::end() {
    currentPass = nullptr;
    flush();
    batch_ = {};
}

void PaintPass::flush() {
    if (indices_.empty()) return;
    const unsigned options = (batch_.texture ? gl::kTextured : 0u) |
                             (batch_.style == Painter::Style::Gray ? gl::kGray : 0u) |
                             (batch_.underVeil ? gl::kVeil : 0u);
    const gl::Program& program = device_.use(gl::Source::Painter, options);
    program.set(gl::Uniform::Step, 1.f / size_.vec());
    if (batch_.underVeil) {
        program.set(gl::Uniform::Veil, veil->tint.color().vec());
        device_.bind(gl::Slot::Light, veil->picture, gl::Sampling::Enlarged);
    }
    device_.setState(gl::Blend::Premultiplied, gl::Depth::Off);
    // A picture file that is only enlarged is read from its largest level alone, which spares the renderer working
    // out the level of detail; it looks the same.
    const bool file = batch_.texture && batch_.texture->kind() == Texture::Kind::File;
    device_.bind(gl::Slot::Main, batch_.texture,
                 !file      ? gl::Sampling::Unscaled
                 : shrinks_ ? gl::Sampling::Clamped
                            : gl::Sampling::Enlarged);

    const glm::ivec2 from = glm::round(batch_.clip.min());
    const glm::ivec2 to = glm::round(batch_.clip.max());
    glEnable(GL_SCISSOR_TEST);
    glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
    device_.draw(vertices_, indices_);
    glDisable(GL_SCISSOR_TEST);
    vertices_.clear();
    indices_.clear();
    shrinks_ = false;
}

}  // namespace qv
