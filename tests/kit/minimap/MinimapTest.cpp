/*
 * Checks the minimap first as arithmetic and then in rendered pictures. Places in the world are
 * turned into the viewer's frame and divided by the range, so that 1 is the rim; markers within it
 * are dots, and those beyond become arrows held at the rim. The last test compares two ways of
 * drawing the surveyed ground, one blending photograph and plan in turn and one blending a texture
 * that already holds both. It reads pixels back and allows for rounding.
 */
#include "kit/minimap/Minimap.h"

#include <set>

#include "engine/render/Painter.h"
#include "kit/minimap/MapItem.h"
#include "kit/minimap/MapSurvey.h"
#include "tests/support/PictureTest.h"

namespace qv {
namespace {

using MinimapTest = EngineTest;
using MinimapPictureTest = PictureTest;

TEST_F(MinimapTest, TurnsWithTheViewerSoThatWhatLiesAheadIsUp) {
    // The camera faces +x through its yaw of 90. It also looks down by 20 degrees, which must not
    // shorten distances on the map.
    build("{tag: MainCamera, position: [5, 1.7, 5], rotation: [20, 90, 0], components: [Camera]}");
    const Minimap& map = build("components: [Minimap: {range: 20}]").require<Minimap>();
    step();

    struct Case {
        Vec3 place;
        Vec2 onMap;
    };
    // With a range of 20, the place 10 m ahead gives 10 / 20 = 0.5 upwards. Facing +x, -z is to
    // the right, so the second place gives 0.5 in x and its height of 8 does not count. The last
    // lies 40 m ahead and gives 2: locate does not clamp to the rim.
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
    // A range of 20 m spans half of the 160 pixels, so a metre is 4 pixels. The friend 10 m ahead
    // is therefore looked for 40 pixels above the middle, where a smaller y is higher in the
    // picture.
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
    // This is where the arrow of the thing 100 m to the right would lie, 0.89 * 80 = 71 pixels
    // out. Its type 3 has no marker in the list.
    const Rgba background = at(middle + Vec2(71, 0));
    EXPECT_EQ(background, (Rgba{128, 128, 128})) << "nothing for a type without a marker";

    // The enemy lies far to the left: its arrow lies on the rim there, longer towards it than away.
    const Vec2 arrow = middle + Vec2(-0.89f * 80, 0);
    EXPECT_EQ(at(arrow), (Rgba{255, 0, 0}));
    // Counts the pixels from the arrow's place to the first background pixel, to the left for -1
    // and to the right for 1. It relies on background being found on both sides.
    const auto reach = [&](float way) {
        int pixels = 0;
        while (at(arrow + Vec2(way * static_cast<float>(pixels + 1), 0)) != background) ++pixels;
        return pixels;
    };
    EXPECT_GT(reach(-1), reach(1) + 1);
    EXPECT_EQ(at(middle + Vec2(-40, 0)), background);
}

/// From 0xRRGGBBAA.
Color rgba(unsigned value) {
    // The low byte becomes the alpha and the rest the colour: 0x10161cd0 gives 0x10161c with 208 /
    // 255, about 0.82.
    return Color::hex(value >> 8, static_cast<float>(value & 255) / 255);
}

// Draws the area as two triangles that share a diagonal, with the whole texture stretched over it
// and one tint at the four corners. The translucent ground is painted with a null texture.
void paint(const TexturePtr& texture, Rect area, Color tint) {
    const Rgba packed = Rgba::of(tint);
    const Painter::Vertex corners[] = {{area.min(), {0, 0}, packed},
                                       {{area.max().x, area.y}, {1, 0}, packed},
                                       {area.max(), {1, 1}, packed},
                                       {{area.x, area.max().y}, {0, 1}, packed}};
    const std::uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    Painter::draw(texture, corners, triangles, {0, 0, 999, 999});
}

// The plan laid over the photograph once and drawn in one pass looks as the photograph and then the plan drawn in
// turn, over a translucent ground and the world behind it: the same but for rounding.
TEST_F(MinimapPictureTest, ThePlanLaidOverThePhotographLooksAsTheTwoDrawnInTurn) {
    addShape("Quad", "{shader: Unlit, _Color: '#d08040'}", "scale: [3, 2, 1]");
    addShape("Quad", "{shader: Unlit, _Color: '#3070ff'}", "position: [1, 1, -0.1], scale: [2, 1, 1]");
    constexpr PixelSize kSide{64, 64};
    std::vector<std::uint8_t> walkable(64 * 64);
    for (int y = 0; y < 64; ++y) {
        // Rows 0 to 19 are covered fully, columns 0 to 39 of rows 20 to 49 by half, and the rest
        // not at all, so that the blending is compared at three strengths of the plan.
        for (int x = 0; x < 64; ++x) walkable[y * 64 + x] = y < 20 ? 255 : x < 40 && y < 50 ? 128 : 0;
    }
    const TexturePtr plan = Texture::coverage(kSide);
    plan->writeCoverage(0, 0, kSide, walkable);

    struct Case {
        Color photoTint;
        Color planColor;
        bool together;
    };
    for (const auto& [photoTint, planColor, together] :
         {Case{rgba(0x78828ce6), rgba(0xdce8f260), true}, Case{rgba(0xffffffff), rgba(0x4080ffc0), true},
          Case{rgba(0xa0ffa0f0), rgba(0xf0c080a0), true}, Case{rgba(0xa0ffa0b0), rgba(0xffffff80), false}}) {
        const MapSurvey::Tints tints{photoTint, planColor};
        const std::string name = fmt::format("photograph {}, plan {}", photoTint.a, planColor.a);
        // A translucent photograph with a bright plan would hide what lies under the map: drawn in turn.
        ASSERT_EQ(tints.layTogether(), together) << name;
        if (!together) continue;
        const TexturePtr photo = Texture::target(kSide);
        const TexturePtr laid = Texture::target(kSide);
        camera.drawOnceInto(photo);
        // The callback lays the plan over the photograph inside the target, which leaves one
        // texture to be drawn with the tint from drawnIn.
        camera.drawOnceInto(laid, [&] { MapSurvey::layPlanOver(kSide, plan, tints); });
        shoot();
        // The area has the size of the textures, 64 by 64, and the loops below visit exactly its
        // pixels.
        const Rect area{110, 50, 64, 64};
        Graphics::beginFrame();
        paint(nullptr, area, rgba(0x10161cd0));
        paint(photo, area, photoTint);
        paint(plan, area, planColor);
        Graphics::endFrame();
        const Bitmap inTurn = Graphics::lastFrame();
        Graphics::beginFrame();
        paint(nullptr, area, rgba(0x10161cd0));
        paint(laid, area, tints.drawnIn());
        Graphics::endFrame();
        const Bitmap once = Graphics::lastFrame();

        int apart = 0, mostApart = 0;
        std::set<int> reds;
        for (int y = 50; y < 114; ++y) {
            for (int x = 110; x < 174; ++x) {
                const Rgba a = inTurn.at(x, y);
                const Rgba b = once.at(x, y);
                // The channel that differs most decides for the pixel. Differences above 2 are
                // counted and must stay under 64 * 64 / 8 = 512 pixels, and no pixel may differ by
                // more than 4.
                const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                apart += most > 2;
                mostApart = std::max(mostApart, most);
                reds.insert(a.r);
            }
        }
        // Two blank pictures would match perfectly, so the area must show several shades for the
        // comparison to mean anything.
        EXPECT_GT(reds.size(), 4u) << "photo, plan and the world behind all show";
        EXPECT_LE(mostApart, 4) << name;
        EXPECT_LT(apart, 64 * 64 / 8) << name;
    }
}

}  // namespace
}  // namespace qv
