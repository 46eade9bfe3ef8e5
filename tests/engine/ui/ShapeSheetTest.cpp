#include "engine/ui/ShapeSheet.h"

#include "tests/support/PictureTest.h"

namespace qv {
namespace {

using ShapeSheetTest = PictureTest;

Vec2 turned(Vec2 axis, Vec2 turn) {
    return {turn.x * axis.x - turn.y * axis.y, turn.y * axis.x + turn.x * axis.y};
}

/// How many pixels of the two frames differ by more than `levels` in a channel.
int pixelsApart(const Bitmap& a, const Bitmap& b, int levels) {
    int apart = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const Rgba p = a.pixels[i];
        const Rgba q = b.pixels[i];
        apart += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > levels;
    }
    return apart;
}

// Each shape is drawn in place by the brush and then from the sheet, moved by parts of a pixel and turned; the two
// frames must match. An upright one is the same but for rounding, and a turned one within what filtering its dense
// picture costs, on edges only.
TEST_F(ShapeSheetTest, AShapeFromTheSheetLooksAsTheBrushDrawsItInPlace) {
    const ui::Shape dot{.color = Color::hex(0xf0544a), .radius = 4.4f, .border = 1, .borderColor = {0, 0, 0, 0.75f}};
    // Two triangles that meet on a diagonal through the middles of pixels: blended twice there, it would show.
    const ui::Shape halfSquare{.color = {0.2f, 0.9f, 0.4f, 0.5f}};
    const ui::Shape pointed{.color = Color::hex(0xffb31a),
                            .corners = Vec4(5, 0, 5, 5),
                            .border = 1.5f,
                            .borderColor = {0.1f, 0.1f, 0.6f, 0.8f},
                            .glow = 2};
    struct Case {
        const char* name;
        ui::Shape shape;
        Rect area;
        Vec2 xAxis;
        Vec2 yAxis;
        bool turning;
    };
    const Case cases[] = {
        {"a round dot", dot, {-4.4f, -4.4f, 8.8f, 8.8f}, {1, 0}, {0, -1}, false},
        {"a dot on an enlarged canvas", dot, {-4.4f, -4.4f, 8.8f, 8.8f}, {1.37f, 0}, {0, -1.37f}, false},
        {"a square of half cover", halfSquare, {-3, -3, 6, 6}, {1, 0}, {0, -1}, false},
        {"a slanted shape", pointed, {-6, -5, 12, 10}, {0.9f, 0.4f}, {0.3f, -1.1f}, false},
        {"a turned point", pointed, {-6, -5, 12, 10}, {1, 0}, {0, -1}, true},
    };
    const Vec2 turns[] = {{1, 0}, {0.8f, 0.6f}, {0, 1}, {-0.94f, -0.342f}};
    const Vec2 origins[] = {{40.1f, 30.2f}, {80.45f, 60.55f}, {120.7f, 90.35f}, {160.93f, 120.6f}, {200.5f, 150.5f}};

    for (const Case& each : cases) {
        ui::ShapeSheet sheet;
        ui::Look look;
        look.clip = {0, 0, 320, 180};
        look.placement = {.area = each.area, .xAxis = each.xAxis, .yAxis = each.yAxis};
        const int which = sheet.add(look, each.shape, each.turning);
        ui::Brush brush;
        for (const Vec2 turn : each.turning ? std::span(turns) : std::span(turns, 1)) {
            Graphics::beginFrame();
            for (const Vec2 origin : origins) {
                ui::Look inPlace = look;
                inPlace.placement.origin = origin;
                inPlace.placement.xAxis = turned(each.xAxis, turn);
                inPlace.placement.yAxis = turned(each.yAxis, turn);
                brush.shape(inPlace, each.shape);
            }
            Graphics::endFrame();
            const Bitmap drawn = Graphics::lastFrame();

            Graphics::beginFrame();
            for (const Vec2 origin : origins) sheet.draw(which, origin, turn);
            Graphics::endFrame();
            const Bitmap fromSheet = Graphics::lastFrame();

            const std::string name = fmt::format("{}, turned {} {}", each.name, turn.x, turn.y);
            EXPECT_GT(pixelsApart(drawn, Bitmap(drawn.size, Rgba{0, 0, 0}), 2), 150) << name;
            const bool dense = (each.turning && turn != Vec2(1, 0)) || each.xAxis.y != 0;
            if (dense) {
                EXPECT_EQ(pixelsApart(drawn, fromSheet, 16), 0) << name;
                EXPECT_LT(pixelsApart(drawn, fromSheet, 2), 50 * std::ssize(origins)) << name;
            } else {
                EXPECT_EQ(pixelsApart(drawn, fromSheet, 2), 0) << name;
            }
        }
    }
}

}  // namespace
}  // namespace qv
