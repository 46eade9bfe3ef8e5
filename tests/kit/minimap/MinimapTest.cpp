#include "kit/minimap/Minimap.h"

#include "kit/minimap/MapItem.h"
#include "tests/support/PictureTest.h"

namespace qv {
namespace {

using MinimapTest = EngineTest;
using MinimapPictureTest = PictureTest;

TEST_F(MinimapTest, TurnsWithTheViewerSoThatWhatLiesAheadIsUp) {
    build("{tag: MainCamera, position: [5, 1.7, 5], rotation: [20, 90, 0], components: [Camera]}");
    const Minimap& map = build("components: [Minimap: {range: 20}]").require<Minimap>();
    step();

    struct Case {
        Vec3 place;
        Vec2 onMap;
    };
    for (const auto& [place, onMap] : {Case{{15, 0, 5}, {0, 0.5f}}, Case{{5, 8, -5}, {0.5f, 0}},
                                       Case{{-5, 0, 5}, {0, -0.5f}}, Case{{45, 0, 5}, {0, 2}}}) {
        const Vec2 found = map.locate(place);
        EXPECT_NEAR(found.x, onMap.x, 1e-4f) << place.x << ' ' << place.z;
        EXPECT_NEAR(found.y, onMap.y, 1e-4f) << place.x << ' ' << place.z;
    }
}

// A 160-pixel map in the middle of the screen, for a viewer at (0, 0, -5) looking along +z.
TEST_F(MinimapPictureTest, AMarkerIsADotWithinRangeAndAnArrowOnTheRimPointingTowardsItBeyond) {
    camera.background = {0.5f, 0.5f, 0.5f};
    build(R"({name: Canvas, components: [Canvas: {reference: [320, 180]}], children: [
        {name: Map, components: [Box: {size: [160, 160]}, Minimap: {range: 20, viewerColor: "#00ff00",
                                 markers: [{type: 2, color: "#ff0000"}, {type: 6, color: "#0000ff"}]}]}]})");
    MapItem::addTo(build("position: [0, 0, 5]"), MapItem::kFriend);
    MapItem::addTo(build("position: [-100, 0, -5]"), MapItem::kEnemy);
    MapItem::addTo(build("position: [100, 0, -5]"), 3);
    shoot();
    shoot();

    const Vec2 middle(160, 90);
    const auto at = [&](Vec2 pixel) { return picture.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y)); };
    EXPECT_EQ(at(middle), (Rgba{0, 255, 0})) << "the viewer";
    EXPECT_EQ(at(middle + Vec2(0, -40)), (Rgba{0, 0, 255})) << "the friend 10 m ahead";
    const Rgba background = at(middle + Vec2(71, 0));
    EXPECT_EQ(background, (Rgba{128, 128, 128})) << "nothing for a type without a marker";

    // The enemy lies far to the left: its arrow lies on the rim there, longer towards it than away.
    const Vec2 arrow = middle + Vec2(-0.89f * 80, 0);
    EXPECT_EQ(at(arrow), (Rgba{255, 0, 0}));
    const auto reach = [&](float way) {
        int pixels = 0;
        while (at(arrow + Vec2(way * static_cast<float>(pixels + 1), 0)) != background) ++pixels;
        return pixels;
    };
    EXPECT_GT(reach(-1), reach(1) + 1);
    EXPECT_EQ(at(middle + Vec2(-40, 0)), background);
}

}  // namespace
}  // namespace qv
