#pragma once

#include <functional>

#include "engine/render/passes/DrawList.h"
#include "engine/render/passes/FigurePoses.h"
#include "engine/render/passes/Lighting.h"
#include "engine/render/passes/ShadowPass.h"

namespace qv {

class Projector;

/// Draws what a view sees into the target that is bound.
class ScenePass {
public:
    /// What a view is drawn with.
    struct Setting {
        const Lighting* lighting;
        const Quality* quality;
        FigureShadows shadows;
        /// What water mirrors; null for the sky.
        TexturePtr reflection;
        /// Whether the solids drawn before the first that may read the shadow map are handed over on their own.
        bool handOverBeforeLit = false;
        /// Done before the first draw that may read the shadow map.
        std::function<void()> beforeLit;
        /// The device's count of draws that the view's own may reach: a surface is drawn in two parts for its point
        /// lights only while what remains of the view still fits within it, the nearest first. None is to spare in
        /// the views drawn before the frame's draws are known, or after the one that keeps the frame within them.
        int mostDrawn = 0;
    };

    /// How much of a view `draw` draws. A view that lies over another in the same depth buffer (the held weapon over
    /// the world) has its solids drawn before the other, which is then drawn without clearing, and the rest after it:
    /// so what its solids hide is never lit.
    enum class Part { Whole, Solids, Rest, Uncleared };

    explicit ScenePass(gl::Device& device) : device_(device) {}

    /// For `Part::Rest`, the view and setting of the `Part::Solids` before it, which must still be there.
    void draw(const View& view, const Setting& setting, Part part = Part::Whole);
    /// Gathers what the view sees and starts posing its figures ahead of the next `draw`, which must be given the same
    /// view and setting, both still there.
    void prepare(const View& view, const Setting& setting);
    /// Has the device compile and upload all that the scene's objects will need, hidden ones too, and so spares the
    /// first shot or blast a stall. It follows a `draw`, whose view and setting must still be there.
    void warmUp();
    /// Lets go of what was kept for the figures of a scene that has gone.
    void forgetFigures() { poses_.forget(); }
    /// Of a view whose solids `draw` has drawn: at most how many draws the rest of it takes.
    int restDraws() const;

    /// A picture file that the scene's surfaces show, and whether they show it with its smaller levels.
    struct Picture {
        TexturePtr texture;
        bool withLevels;
    };
    /// Those that the warm-up sends, the largest first.
    static std::vector<Picture> pictures();

private:
    using Item = DrawList::Item;

    /// Fewer solid triangles than this are sent in one batch.
    static constexpr std::uint64_t kTrianglesToSplit = 4000;
    /// After these shares of the lit solids' triangles, what has been sent is handed over as a batch. The nearest come
    /// first and cover most of the picture, so the first batches are small: the renderer's threads start on them
    /// while the rest is sent, and the later ones grow as the sending gets ahead of the drawing.
    static constexpr double kHandOverAt[] = {0.05, 0.15, 0.35, 0.6};

    /// Surfaces as wide as this for their distance (no nearer than `kNearestHider`) hide enough to be worth drawing
    /// twice.
    static constexpr float kHidingSize = 1;
    static constexpr float kNearestHider = 0.5f;

    void begin(bool clear);
    /// Lays down the depth of the large rigid solids before any is lit, so that the renderer's early depth test
    /// spares the lit shading of whatever they hide. Only their parts near the eye: farther ones cover too few pixels
    /// to spare as much shading as sending their triangles twice costs.
    void drawDepth();
    void drawSolids();
    void drawSky();
    /// `solid` where it is drawn among the solids, in any order.
    void drawSurface(const Item& item, bool solid);
    /// Only `part` of its indices, unless that is empty.
    void drawSurface(const Item& item, const Lighting::PointLights& lights, std::span<const std::uint32_t> part);
    /// Gathers what the view draws after its solids, so that its draws are known before them.
    void gatherRest();
    void drawProjection();
    void drawBlended();
    /// Where a view's quads may land on the screen, in its clip space's x and y.
    struct ScreenArea {
        Vec2 low{kInfinity};
        Vec2 high{-kInfinity};
        bool touches(const ScreenArea& other) const {
            return glm::all(glm::lessThanEqual(low, other.high)) && glm::all(glm::lessThanEqual(other.low, high));
        }
    };
    /// Quads of one look, drawn together.
    struct QuadBatch {
        const Material* material = nullptr;
        std::vector<QuadVertex> vertices;
        ScreenArea area;
        /// Adds its light, which comes out the same whatever the order among others that add theirs.
        bool adds = false;
        /// Writes depth, and so keeps its place in the order.
        bool fixed = false;
    };
    /// Puts an item's quads in a batch of their look: the last one, or an earlier one if none of the batches after it
    /// may cover any of the same pixels, unless all of them add their light as the item does; so that the picture is
    /// the same as if each item had been drawn in turn.
    void queueQuads(const Item& item);
    void drawQuadBatches(std::span<QuadBatch> batches);
    void drawQuads(const Material& material, std::span<const QuadVertex> vertices);
    void sendTriangles(const Item& item);

    const gl::Program& useMaterial(const Material& material, unsigned lightOptions);
    unsigned lightOptions(const SurfaceRenderer& renderer, const Material& material) const;
    void setLight(const gl::Program& program, const Item& item, const Lighting::PointLights& lights) const;

    gl::Device& device_;
    const View* view_ = nullptr;
    const Setting* setting_ = nullptr;
    DrawList list_;
    FigurePoses poses_;
    /// The figure whose pose was last given to its mesh's copy on the device.
    const void* uploaded_ = nullptr;
    /// Whether `prepare` has gathered for the next `draw`.
    bool prepared_ = false;
    std::vector<QuadVertex> quads_;
    /// The first `batchCount_` are in use; the others keep their room for the next view.
    std::vector<QuadBatch> batches_;
    std::size_t batchCount_ = 0;
    /// An item's quads may join only these and later batches: the ones before are drawn before a blended surface.
    std::size_t firstOpenBatch_ = 0;
    /// A blended surface, drawn after the batches before it.
    struct BlendedSurface {
        const Item* item;
        std::size_t batchesBefore;
    };
    std::vector<BlendedSurface> blendedSurfaces_;
    /// The solid items on which the projector lays its picture, if it lays one.
    const Projector* projector_ = nullptr;
    std::vector<const Item*> projected_;
    /// How many more draws the lit solids may add by drawing surfaces in two parts.
    int spareDraws_ = 0;
    std::vector<std::uint32_t> indices_;
    /// The items that `drawDepth` draws, with those of one renderer together.
    std::vector<const Item*> hiders_;
    /// The solid items in the order that they are drawn.
    std::vector<const Item*> solids_;
    /// Of an item's indices, those that its point lights reach and those that they do not.
    std::vector<std::uint32_t> reached_;
    std::vector<std::uint32_t> unreached_;
};

}  // namespace qv
