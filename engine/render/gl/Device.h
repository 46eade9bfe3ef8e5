#pragma once

#include <map>
#include <span>
#include <unordered_set>

#include "engine/render/Graphics.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/gl/DeviceTexture.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/ViewBlock.h"

namespace qv::gl {

/// `Additive` adds a premultiplied colour and keeps the target's alpha.
enum class Blend { Off, Premultiplied, Additive, Multiply, Highest };
/// `Overlay` tests as if a little nearer, for what lies flat on another surface.
enum class Depth { Off, Test, Overlay, Write };
/// `Smooth` is `Tiled` blending between levels of detail too, for the sky, whose level changes fast toward the
/// horizon. `Enlarged` is `Clamped` for a picture that is drawn larger than it is, and so needs only its largest level.
enum class Sampling { Tiled, Clamped, Unscaled, Smooth, Enlarged };

/// The state of one OpenGL context and the few ways that the renderer draws with it. Back faces are not culled here:
/// they are never sent.
class Device {
public:
    Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    const Program& use(Source source, unsigned options = 0);
    /// From now on, `forgetUnusedPrograms` tells which programs are used.
    void markProgramsUnused();
    /// Deletes the programs of `sources` that no draw has used since `markProgramsUnused`, and returns how many. A
    /// program first made after this call, until the next mark, stays for good: what needed it came after the scene's
    /// warm-up (its bots' weapons, say), and will come again in the next scene before anything has used it there.
    int forgetUnusedPrograms(std::initializer_list<Source> sources);
    /// How many programs have been made so far, for `forgetProgramsMadeSince`.
    std::uint64_t programsMade() const { return programsMade_; }
    /// Deletes the programs of `sources` first made after `programsMade` returned `mark`, and returns how many: those
    /// that a picture drawn once needed, which nothing else may draw with again.
    int forgetProgramsMadeSince(std::uint64_t mark, std::initializer_list<Source> sources);
    /// Has the driver let go of what its compiler keeps between compilations (about 7 MB in the software renderer) if
    /// a program has been made since the last call; it builds that again, in a few milliseconds, at its next one.
    void releaseCompilerIfUsed();
    void setState(Blend blend, Depth depth);
    void setView(const ViewBlock& view);
    /// A null texture is white.
    void bind(Slot slot, const TexturePtr& texture, Sampling sampling);
    void clearColor(Color color);
    void clearDepth();

    /// Triangles of the mesh that is bound.
    void draw(std::span<const std::uint32_t> indices);
    void draw(std::span<const QuadVertex> vertices, std::span<const std::uint32_t> indices);
    void draw(std::span<const Vec3> positions, std::span<const std::uint32_t> indices);
    /// One triangle over the whole target.
    void drawCover();
    /// Hands what has been drawn so far to the renderer's threads, which draw it while more is sent.
    void flush();
    /// Waits until the renderer has drawn all that it has been handed.
    void finish();

    /// Frees the device's copies of large picture files but those kept, and reads them again when next drawn.
    void forgetLargeFiles(const std::unordered_set<const Texture*>& kept);
    /// Has the renderer let go of what it still holds of deleted textures and buffers. The software renderer keeps
    /// each batch of work that it has drawn, and its hold on all that the batch read, until it takes that batch up
    /// again; it takes the first one that is free, so a batch that only the busiest frames reach can keep a replaced
    /// scene's pictures for several scenes. The store calls this once a scene's leftovers are gone.
    void letGoOfOldBatches();

    Graphics::Drawn drawn;

private:
    void stream(const VertexArrayName& layout, std::span<const std::byte> vertices);

    struct Kept {
        Kept(Source source, unsigned options) : program(source, options) {}
        Program program;
        bool used = true;
        /// First made after the programs were forgotten.
        bool late = false;
        /// Of `programsMade`, when it was made.
        std::uint64_t made = 0;
    };

    std::map<std::pair<Source, unsigned>, Kept> programs_;
    bool forgotten_ = false;
    std::uint64_t programsMade_ = 0;
    std::uint64_t compilerReleasedAt_ = 0;
    std::array<SamplerName, 5> samplers_;
    BufferName viewBuffer_;
    BufferName vertexBuffer_;
    BufferName indexBuffer_;
    VertexArrayName quadLayout_;
    VertexArrayName positionLayout_;
    TexturePtr white_;
    std::vector<std::weak_ptr<Texture>> largeFiles_;
    /// What `letGoOfOldBatches` draws with.
    TexturePtr batchSource_;
    TexturePtr slowBatchTarget_;
    TexturePtr smallBatchTarget_;
};

}  // namespace qv::gl
