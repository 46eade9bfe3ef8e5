#include "engine/render/gl/Device.h"

#include <algorithm>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/device/Heap.h"

namespace qv::gl {
namespace {

constexpr int kLargeFilePixels = 256 * 256;

/// Of `letGoOfOldBatches`: enough drawing in the first batch to keep the renderer's threads on it while the small ones
/// are handed over behind it, more small ones than the busiest frame has batches in flight, and the least memory that
/// the renderer takes for a batch that it makes anew (64 kB).
constexpr int kBatchSourceSide = 8;
constexpr int kSlowBatchSide = 256;
constexpr int kSlowBatchLayers = 64;
constexpr int kMostBatches = 32;
constexpr std::int64_t kNewBatchBytes = 60'000;

/// The device whose renderer the store asks to let go; there is one at a time.
Device* storeDevice = nullptr;

struct Filter {
    GLint minification;
    GLint wrap;
};

/// By `Sampling`. Tiled surfaces blend within the nearer level of detail only: the software renderer then reads one
/// level a sample instead of two, and past the screen's sharpening the two differ by no more than a few shades.
constexpr Filter kFilters[] = {
    {GL_LINEAR_MIPMAP_NEAREST, GL_REPEAT},         // Tiled
    {GL_LINEAR_MIPMAP_NEAREST, GL_CLAMP_TO_EDGE},  // Clamped
    {GL_LINEAR, GL_CLAMP_TO_EDGE},                 // Unscaled
    {GL_LINEAR_MIPMAP_LINEAR, GL_REPEAT},          // Smooth
    {GL_LINEAR, GL_CLAMP_TO_EDGE},                 // Enlarged
};
static_assert(std::size(kFilters) == static_cast<std::size_t>(Sampling::Enlarged) + 1);

void describeAttribute(Attribute attribute, int count, GLenum type, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, count, type, type != GL_FLOAT, stride, reinterpret_cast<const void*>(offset));
}

void enable(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

}  // namespace

Device::Device() : white_(Texture::fromPixels(Bitmap({1, 1}, Rgba{}))) {
    for (std::size_t i = 0; i < samplers_.size(); ++i) {
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, kFilters[i].minification);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, kFilters[i].wrap);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, kFilters[i].wrap);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindVertexArray(quadLayout_);
    describeAttribute(kPosition, 3, GL_FLOAT, sizeof(QuadVertex), offsetof(QuadVertex, position));
    describeAttribute(kUv, 2, GL_FLOAT, sizeof(QuadVertex), offsetof(QuadVertex, uv));
    describeAttribute(kColor, 4, GL_UNSIGNED_BYTE, sizeof(QuadVertex), offsetof(QuadVertex, color));
    glBindVertexArray(positionLayout_);
    describeAttribute(kPosition, 3, GL_FLOAT, sizeof(Vec3), 0);

    glDisable(GL_DITHER);
    glDepthFunc(GL_LEQUAL);
    glPolygonOffset(-1, -2);

    storeDevice = this;
    assets::setBeforeReturningMemory([] {
        if (storeDevice) storeDevice->letGoOfOldBatches();
    });
}

Device::~Device() {
    if (storeDevice == this) storeDevice = nullptr;
}

const Program& Device::use(Source source, unsigned options) {
    const auto [at, made] = programs_.try_emplace({source, options}, source, options);
    Kept& kept = at->second;
    kept.used = true;
    if (made) {
        kept.late = forgotten_;
        kept.made = programsMade_++;
    }
    glUseProgram(kept.program.name());
    return kept.program;
}

void Device::markProgramsUnused() {
    for (auto& [key, kept] : programs_) kept.used = false;
    forgotten_ = false;
}

int Device::forgetUnusedPrograms(std::initializer_list<Source> sources) {
    glUseProgram(0);
    forgotten_ = true;
    return static_cast<int>(std::erase_if(programs_, [&](const auto& entry) {
        const Kept& kept = entry.second;
        return !kept.used && !kept.late && std::ranges::find(sources, entry.first.first) != sources.end();
    }));
}

int Device::forgetProgramsMadeSince(std::uint64_t mark, std::initializer_list<Source> sources) {
    glUseProgram(0);
    return static_cast<int>(std::erase_if(programs_, [&](const auto& entry) {
        return entry.second.made >= mark && std::ranges::find(sources, entry.first.first) != sources.end();
    }));
}

void Device::releaseCompilerIfUsed() {
    if (std::exchange(compilerReleasedAt_, programsMade_) == programsMade_) return;
    glReleaseShaderCompiler();
    // Otherwise its pages would stay with the allocator until the next change of scene.
    returnFreedMemory();
}

void Device::setState(Blend blend, Depth depth) {
    enable(GL_BLEND, blend != Blend::Off);
    glBlendEquation(blend == Blend::Highest ? GL_MAX : GL_FUNC_ADD);
    if (blend == Blend::Multiply) {
        glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    } else if (blend == Blend::Additive) {
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    enable(GL_DEPTH_TEST, depth != Depth::Off);
    enable(GL_POLYGON_OFFSET_FILL, depth == Depth::Overlay);
    glDepthMask(depth == Depth::Write);
}

void Device::setView(const ViewBlock& view) {
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, viewBuffer_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof view, &view, GL_STREAM_DRAW);
}

void Device::bind(Slot slot, const TexturePtr& texture, Sampling sampling) {
    const Texture& source = texture ? *texture : *white_;
    if (!source.deviceCopy && source.kind() == Texture::Kind::File &&
        source.width() * source.height() >= kLargeFilePixels) {
        largeFiles_.push_back(texture);
    }
    const GLuint name = DeviceTexture::of(source, sampling != Sampling::Unscaled).name();
    glActiveTexture(GL_TEXTURE0 + static_cast<GLuint>(slot));
    glBindTexture(GL_TEXTURE_2D, name);
    glBindSampler(static_cast<GLuint>(slot), samplers_[static_cast<std::size_t>(sampling)]);
}

void Device::clearColor(Color color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Device::clearDepth() {
    glDepthMask(true);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void Device::draw(std::span<const std::uint32_t> indices) {
    if (indices.empty()) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    drawn.triangles += static_cast<int>(indices.size() / 3);
    ++drawn.drawCalls;
}

void Device::stream(const VertexArrayName& layout, std::span<const std::byte> vertices) {
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_STREAM_DRAW);
}

void Device::draw(std::span<const QuadVertex> vertices, std::span<const std::uint32_t> indices) {
    stream(quadLayout_, std::as_bytes(vertices));
    draw(indices);
}

void Device::draw(std::span<const Vec3> positions, std::span<const std::uint32_t> indices) {
    stream(positionLayout_, std::as_bytes(positions));
    draw(indices);
}

void Device::drawCover() {
    static constexpr Vec3 kCorners[] = {{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}};
    static constexpr std::uint32_t kTriangle[] = {0, 1, 2};
    draw(kCorners, kTriangle);
}

void Device::flush() {
    glFlush();
}

void Device::finish() {
    glFinish();
}

void Device::letGoOfOldBatches() {
    GLint drawing = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // From here the renderer takes up its batches in order, from the first.
    glFinish();

    // One batch that keeps the renderer's threads busy for a while: a small picture enlarged many times.
    sizedTarget(batchSource_, {kBatchSourceSide, kBatchSourceSide}).drawInto(false);
    GLint source = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &source);
    sizedTarget(slowBatchTarget_, {kSlowBatchSide, kSlowBatchSide}).drawInto(false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(source));
    for (int layer = 0; layer < kSlowBatchLayers; ++layer) {
        glBlitFramebuffer(0, 0, kBatchSourceSide - 1, kBatchSourceSide - 1, 0, 0, kSlowBatchSide, kSlowBatchSide,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }

    // Then small batches, each handed over while those before it still wait for the threads, so that the renderer
    // takes up the next of its batches each time, and lets go of what that one held. One that it must make anew takes
    // memory of its own: then it has taken up every batch that it had.
    sizedTarget(smallBatchTarget_, {1, 1}).drawInto(false);
    constexpr GLfloat kClear[4] = {};
    for (int batch = 0; batch < kMostBatches; ++batch) {
        const std::int64_t before = usedHeapBytes();
        glClearBufferfv(GL_COLOR, 0, kClear);
        glFlush();
        if (usedHeapBytes() - before >= kNewBatchBytes) break;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void Device::forgetLargeFiles(const std::unordered_set<const Texture*>& kept) {
    std::erase_if(largeFiles_, [&](const std::weak_ptr<Texture>& file) {
        const TexturePtr texture = file.lock();
        if (texture && kept.contains(texture.get())) return false;
        if (texture) texture->deviceCopy.reset();
        return true;
    });
}

}  // namespace qv::gl
