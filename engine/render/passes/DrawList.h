#pragma once

#include <vector>

#include "engine/render/Clusters.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/passes/View.h"

namespace qv {

/// What one view sees, in the order to draw it.
class DrawList {
public:
    /// One section of a mesh, or the quads of one renderer.
    struct Item {
        const Renderer* renderer = nullptr;
        const Material* material = nullptr;
        /// Null for quads.
        const SurfaceRenderer* surface = nullptr;
        /// The same as `surface` for a skinned mesh, whose `triangles` have yet to be culled.
        const SkinnedMeshRenderer* skinned = nullptr;
        Mesh::Section triangles;
        Bounds bounds;
        float distance = 0;
        /// Of a rigid item's indices (nearest first), those of the groups that lie within `kNearReach` of the eye.
        std::uint32_t nearIndexCount = 0;
        /// Of a rigid item: its groups in `groupsOf`.
        std::uint32_t firstGroup = 0;
        std::uint32_t groupCount = 0;
    };

    /// A group of a rigid item's triangles that is seen, with those of its indices that face the eye.
    struct Group {
        const Clusters::Cluster* cluster = nullptr;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    static constexpr float kNearReach = 12;

    void gather(const View& view);

    /// Nearest first.
    const std::vector<Item>& solid() const { return solid_; }
    /// Marks on surfaces, then the rest from far to near, as nearly as keeps those of one material together.
    const std::vector<Item>& blended() const { return blended_; }
    /// Of a rigid item: those that can be seen.
    std::span<const std::uint32_t> indicesOf(const Item& item) const;
    /// The first of those, which lie within `kNearReach`.
    std::span<const std::uint32_t> nearIndicesOf(const Item& item) const {
        return indicesOf(item).first(item.nearIndexCount);
    }
    /// Of a rigid item, nearest first; their indices follow one another in `indicesOf`.
    std::span<const Group> groupsOf(const Item& item) const {
        return std::span(groups_).subspan(item.firstGroup, item.groupCount);
    }
    std::span<const std::uint32_t> indicesOf(const Group& group) const {
        return std::span(indices_).subspan(group.firstIndex, group.indexCount);
    }

private:
    void addSurface(const View& view, const SurfaceRenderer& renderer);
    void cullClusters(const View& view, std::size_t section, Item& item);

    std::vector<Item> solid_;
    std::vector<Item> blended_;
    std::vector<std::uint32_t> indices_;
    std::vector<Group> groups_;
    /// Each with its distance.
    std::vector<std::pair<float, const Clusters::Cluster*>> seenClusters_;
};

}  // namespace qv
