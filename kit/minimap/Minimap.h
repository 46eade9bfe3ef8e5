#pragma once

#include <optional>

#include "engine/core/Fields.h"
#include "engine/ui/Element.h"
#include "kit/minimap/MapSurvey.h"

namespace qv {

/// Fills its square with a round map of the viewer's surroundings, turned so that ahead is up. Every `MapItem` that is
/// shown has a dot there, or an arrow on the rim when it is out of range.
class Minimap : public ui::Element {
public:
    struct Marker {
        int type = 0;
        Color color;

        static void describe(Fields<Marker>& fields);
    };

    /// Metres from the middle to the rim.
    float range = 30;
    /// An item of a type that is not listed is left out.
    std::vector<Marker> markers;
    Color viewerColor = kWhite;
    Color photoTint = kWhite;
    Color planColor = kWhite;
    LayerMask photographed = kAllLayers;

    /// Where a place lies on the map: (0, 0) is the middle and (0, 1) the rim straight ahead.
    Vec2 locate(Vec3 place) const;

    void onLateUpdate() override;
    void draw(ui::Brush& brush, const ui::Look& look) const override;

private:
    void drawDisc(const ui::Look& look, const TexturePtr& picture, Color tint) const;

    std::optional<MapSurvey> survey_;
    Vec3 viewer_ = kZero;
    Quat heading_ = kNoRotation;
};

}  // namespace qv
