#include "kit/minimap/Minimap.h"

#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using MinimapTest = EngineTest;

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

}  // namespace
}  // namespace qv
