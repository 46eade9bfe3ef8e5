/*
 * Collects 2D drawings between `begin` and `end` and merges them into batches without changing how
 * overlapping ones stack. `add` clips a drawing and copies its triangles into the batch that
 * `batchFor` picks; apart from the warm-up, nothing reaches the device until `end` draws the
 * batches in order and empties them for reuse. `add` notes whether a drawing lies under the veil,
 * but the veil's picture and tint are read only in `end`, so `veil` must still be set then.
 */
#include "engine/render/passes/PaintPass.h"

#include <algorithm>
#include <limits>

namespace qv {
namespace {

PaintPass* currentPass = nullptr;

/// A drawing looks no further back for a batch to join than past this many others, so that a long list of drawings
/// of changing textures costs no more than a draw each.
constexpr std::size_t kMostAreasPassed = 256;

/// Texels a pixel along the screen's rows or columns, whichever is more; 0 for a triangle without area.
float texelsPerPixel(const Painter::Vertex& a, const Painter::Vertex& b, const Painter::Vertex& c, Vec2 textureSize) {
    const glm::mat2 across(b.position - a.position, c.position - a.position);
    const float area = glm::determinant(across);
    // Such a triangle has no inverse to take, and the 0 keeps it from marking its batch as
    // shrinking.
    if (std::abs(area) < 1e-6f) return 0;
    const glm::mat2 texels(b.uv - a.uv, c.uv - a.uv);
    // Goes from pixels back to the triangle's own axes and on to texels, so each column is the
    // step in texels for one pixel along x or y. A texture 200 texels wide drawn over 100 pixels
    // gives 2.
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
    // The triangles have no area and leave no pixels; the counters are put back so that they do
    // not show up as draws.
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
    // Cutting the clip to the screen first lets drawings whose clips differ only outside it share
    // a batch.
    const Key key{texture, clip.intersection({0, 0, size_.vec().x, size_.vec().y}), style,
                  underVeil && veilLaid && veil};
    if (key.clip.width <= 0 || key.clip.height <= 0 || indices.empty()) return;
    // Starts inside out, so the first vertex sets both corners, and a drawing without vertices is
    // turned away by the test below.
    Area area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Painter::Vertex& vertex : vertices) {
        area.min = glm::min(area.min, vertex.position);
        area.max = glm::max(area.max, vertex.position);
    }
    area.min = glm::max(area.min, key.clip.min());
    area.max = glm::min(area.max, key.clip.max());
    if (area.min.x >= area.max.x || area.min.y >= area.max.y) return;

    Batch& batch = batchFor(key, area);
    batch.areas.push_back(area);
    // Indices count from the drawing's own first vertex, so they are moved up: after 4 vertices in
    // the batch, 0, 1, 2 become 4, 5, 6.
    const auto first = static_cast<std::uint32_t>(batch.vertices.size());
    for (const Painter::Vertex& vertex : vertices)
        batch.vertices.push_back({Vec3(vertex.position, 0), vertex.uv, vertex.color});
    for (std::uint32_t index : indices) batch.indices.push_back(first + index);
    // One shrinking triangle decides for the whole batch, so the search ends at the first.
    if (!texture || texture->kind() != Texture::Kind::File || batch.shrinks) return;
    for (std::size_t corner = 0; corner + 2 < indices.size() && !batch.shrinks; corner += 3) {
        batch.shrinks = texelsPerPixel(vertices[indices[corner]], vertices[indices[corner + 1]],
                                       vertices[indices[corner + 2]], texture->size().vec()) > kSurelyEnlarged;
    }
}

// Joining an earlier batch means being drawn before all the later ones, so the walk back stops at
// the first batch that this area meets. If text, an icon and more text like the first arrive, the
// second text joins the first only where it does not touch the icon. The key is compared before
// the overlap, since within one batch the order is kept anyway.
PaintPass::Batch& PaintPass::batchFor(const Key& key, const Area& area) {
    std::size_t passed = 0;
    for (std::size_t i = used_; i-- > 0;) {
        Batch& batch = batches_[i];
        if (batch.key == key) return batch;
        passed += batch.areas.size();
        if (passed > kMostAreasPassed) break;
        if (std::ranges::any_of(batch.areas, [&](const Area& drawn) { return drawn.meets(area); })) break;
    }
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& batch = batches_[used_++];
    batch.key = key;
    return batch;
}

void PaintPass::end() {
    currentPass = nullptr;
    for (std::size_t i = 0; i < used_; ++i) {
        Batch& batch = batches_[i];
        draw(batch);
        // Batches past `used_` stay allocated, so the key is reset to let go of the texture, while
        // the cleared vectors keep their room.
        batch.key = {};
        batch.vertices.clear();
        batch.indices.clear();
        batch.areas.clear();
        batch.shrinks = false;
    }
    used_ = 0;
}

void PaintPass::draw(const Batch& batch) {
    const Key& key = batch.key;
    const unsigned options = (key.texture ? gl::kTextured : 0u) | (key.style == Painter::Style::Gray ? gl::kGray : 0u) |
                             (key.underVeil ? gl::kVeil : 0u);
    const gl::Program& program = device_.use(gl::Source::Painter, options);
    program.set(gl::Uniform::Step, 1.f / size_.vec());
    if (key.underVeil) {
        program.set(gl::Uniform::Veil, veil->tint.color().vec());
        device_.bind(gl::Slot::Light, veil->picture, gl::Sampling::Enlarged);
    }
    device_.setState(key.style == Painter::Style::Multiply ? gl::Blend::Multiply : gl::Blend::Premultiplied,
                     gl::Depth::Off);
    // A picture file that is only enlarged is read from its largest level alone, which spares the renderer working
    // out the level of detail; it looks the same.
    const bool file = key.texture && key.texture->kind() == Texture::Kind::File;
    device_.bind(gl::Slot::Main, key.texture,
                 !file           ? gl::Sampling::Unscaled
                 : batch.shrinks ? gl::Sampling::Clamped
                                 : gl::Sampling::Enlarged);

    // Both corners are rounded and the size taken from them, so clips that share an edge neither
    // overlap nor leave a gap: 10.4 to 20.6 becomes 10 to 21, and a neighbour from 20.6 starts at
    // 21.
    const glm::ivec2 from = glm::round(key.clip.min());
    const glm::ivec2 to = glm::round(key.clip.max());
    glEnable(GL_SCISSOR_TEST);
    glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
    device_.draw(batch.vertices, batch.indices);
    // Left on, the scissor would also cut whatever is drawn after this batch.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace qv
