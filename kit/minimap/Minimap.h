#pragma once

#include <optional>

#include "engine/core/Fields.h"
#include "engine/ui/Element.h"
#include "engine/ui/ShapeSheet.h"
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
    /// What the markers' pictures were made for: all of the look but where it lies.
    struct MarksMadeFor {
        Vec2 xAxis;
        Vec2 yAxis;
        float width = 0;
        Rect clip;
        float opacity = 1;
        float shine = 0;
        bool greyed = false;
        std::vector<Color> colors;

        bool operator==(const MarksMadeFor&) const = default;
    };

    void drawDisc(const ui::Look& look, const TexturePtr& picture, Color tint) const;
    /// Makes the markers' pictures again where the look has changed. Each marker's dot is its type's place in
    /// `markers` times two, and the arrow the one after it; the viewer's arrow comes after all of them.
    void makeMarks(const ui::Look& look) const;

    std::optional<MapSurvey> survey_;
    Vec3 viewer_ = kZero;
    Quat heading_ = kNoRotation;
    mutable ui::ShapeSheet marks_;
    mutable MarksMadeFor marksMadeFor_;
};

}  // namespace qv
