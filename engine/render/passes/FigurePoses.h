#pragma once

#include <atomic>
#include <memory>
#include <unordered_map>

#include "engine/render/passes/DrawList.h"

namespace qv {

/// Poses the figures of a draw list, and finds the triangles of each that face the eye, on helper threads and ahead of
/// their draws: the main thread then only uploads and draws them, and is left free to send the rest meanwhile.
class FigurePoses {
public:
    /// A figure as it is to be drawn.
    struct Posed {
        /// The same for all the sections of one figure.
        const void* figure = nullptr;
        std::span<const Vec3> positions;
        std::span<const Vec3> normals;
        /// Of the one section asked for, those that face the eye.
        std::span<const std::uint32_t> indices;
    };

    FigurePoses() = default;
    FigurePoses(const FigurePoses&) = delete;
    FigurePoses& operator=(const FigurePoses&) = delete;
    ~FigurePoses() { end(); }

    /// Starts on the figures of `list`, whose items must stay as they are until `end`. The matrices of their bones are
    /// read here, on the calling thread.
    void begin(const DrawList& list, const View& view);
    /// Of an item with a `skinned` renderer, from the list given to `begin`. It waits for it if it is not yet posed.
    Posed of(const DrawList::Item& item);
    /// Waits until no helper works on the figures any more.
    void end();
    /// Lets go of the room kept for as many figures as have been seen at once.
    void forget();

private:
    struct Section {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        Vec4 eye;
        /// Where its facing triangles lie among the figure's.
        std::size_t first = 0;
        std::size_t count = 0;
    };

    struct Figure {
        const Mesh* mesh = nullptr;
        std::vector<Mat4> bones;
        std::vector<Section> sections;
        std::vector<Vec3> positions;
        std::vector<Vec3> normals;
        std::vector<std::uint32_t> indices;
        std::atomic<bool> ready = false;
    };

    /// Poses figures not yet taken, until none is left; false if there were none to take.
    bool work();
    static void pose(Figure& figure);

    std::vector<std::unique_ptr<Figure>> figures_;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_ = 0;
    /// The figure and section of each item.
    std::unordered_map<const DrawList::Item*, std::pair<std::size_t, std::size_t>> items_;
    std::unordered_map<const SkinnedMeshRenderer*, std::size_t> byRenderer_;
    bool helped_ = false;
    /// The helpers' round that poses these figures.
    std::uint64_t round_ = 0;
};

}  // namespace qv
