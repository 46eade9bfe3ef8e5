#include "engine/render/passes/PaintPass.h"

namespace qv {
namespace {

PaintPass* currentPass = nullptr;

}  // namespace

PaintPass* PaintPass::current() {
    return currentPass;
}

void PaintPass::begin(PixelSize size) {
    size_ = size;
    currentPass = this;
}

void PaintPass::add(const TexturePtr& texture, std::span<const Painter::Vertex> vertices,
                    std::span<const std::uint32_t> indices, const Rect& clip, Painter::Style style) {
    const Batch batch{texture, clip.intersection({0, 0, size_.vec().x, size_.vec().y}), style};
    if (batch.clip.width <= 0 || batch.clip.height <= 0) return;
    if (batch != batch_) flush();
    batch_ = batch;
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (const Painter::Vertex& vertex : vertices)
        vertices_.push_back({Vec3(vertex.position, 0), vertex.uv, vertex.color});
    for (std::uint32_t index : indices) indices_.push_back(first + index);
}

void PaintPass::end() {
    currentPass = nullptr;
    flush();
    batch_ = {};
}

void PaintPass::flush() {
    if (indices_.empty()) return;
    const unsigned options =
        (batch_.texture ? gl::kTextured : 0u) | (batch_.style == Painter::Style::Gray ? gl::kGray : 0u);
    device_.use(gl::Source::Painter, options).set(gl::Uniform::Step, 1.f / size_.vec());
    device_.setState(gl::Blend::Premultiplied, gl::Depth::Off);
    const bool scaled = batch_.texture && batch_.texture->kind() == Texture::Kind::File;
    device_.bind(gl::Slot::Main, batch_.texture, scaled ? gl::Sampling::Clamped : gl::Sampling::Unscaled);

    const glm::ivec2 from = glm::round(batch_.clip.min());
    const glm::ivec2 to = glm::round(batch_.clip.max());
    glEnable(GL_SCISSOR_TEST);
    glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
    device_.draw(vertices_, indices_);
    glDisable(GL_SCISSOR_TEST);
    vertices_.clear();
    indices_.clear();
}

}  // namespace qv
