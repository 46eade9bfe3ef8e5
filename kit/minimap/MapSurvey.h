#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavArea.h"

namespace qv {

/// A map from above, north up, made once: a photograph, and over the same square a plan of where one can walk, which
/// shows the routes under roofs too.
class MapSurvey {
public:
    /// Covers the area and `margin` metres around it; the plan is of what can be reached from `start`.
    MapSurvey(NavArea& area, Vec3 start, float margin, LayerMask photographed);

    bool isOf(const NavArea& area) const { return area_ == &area; }
    const TexturePtr& photo() const { return photo_; }
    /// White where one can walk, and clear elsewhere.
    const TexturePtr& plan() const { return plan_; }
    Vec2 uvOf(Vec3 place) const;

private:
    void takePhoto(LayerMask layers);
    void drawPlan(Vec3 start);

    Handle<NavArea> area_;
    Vec3 center_;
    float span_;
    TexturePtr photo_;
    TexturePtr plan_;
};

}  // namespace qv
