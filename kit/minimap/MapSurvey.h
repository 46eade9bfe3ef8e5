#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavArea.h"

namespace qv {

/// A map from above, north up, made once: a photograph, and over the same square a plan of where one can walk, which
/// shows the routes under roofs too. Where the tints allow, the plan is laid into the photograph, so that one pass
/// draws both.
class MapSurvey {
public:
    /// The tints that the photograph and the plan are drawn in, over what lies under the map.
    struct Tints {
        Color photo;
        Color plan;

        /// Whether the plan laid into the photograph and drawn in `drawnIn` looks as the two drawn in turn: at least as
        /// opaque as the photograph, so that the plan's colour fits within it, but hardly more, since what lies under
        /// the map then shows less. The same but for rounding where the photograph is opaque.
        bool layTogether() const;
        Color drawnIn() const;
        /// What the photograph is multiplied by, and what the plan is painted in over it.
        Color photoFactor() const;
        Color planPaint() const;
    };
    struct Layer {
        TexturePtr picture;
        Color tint;
    };

    /// Covers the area and `margin` metres around it; the plan is of what can be reached from `start`.
    MapSurvey(NavArea& area, Vec3 start, float margin, LayerMask photographed, Tints tints);

    bool isOf(const NavArea& area) const { return area_ == &area; }
    /// To be drawn in turn over the same square: the photograph and the plan, or the two laid together.
    const std::vector<Layer>& layers() const { return layers_; }
    Vec2 uvOf(Vec3 place) const;

    /// Lays the plan into a photograph of `pixels` with the `Painter`, as `tints` has it.
    static void layPlanOver(PixelSize pixels, const TexturePtr& plan, const Tints& tints);

private:
    /// White where one can walk, and clear elsewhere.
    TexturePtr drawPlan(Vec3 start) const;

    Handle<NavArea> area_;
    Vec3 center_;
    float span_;
    std::vector<Layer> layers_;
};

}  // namespace qv
