/*
 * Paints small pictures from YAML layers given in the test and judges them by their pixels:
 * covered area, seams, colour under clear pixels and centring. The last test paints the game's own
 * crosshair pictures instead.
 */
#include "tools/bake/texture/Painter.h"

#include <gmock/gmock.h>

#include "engine/core/Content.h"

namespace qv::bake {
namespace {

Picture paint(const std::string& layers) {
    return paintPicture(Data::parse("{size: 32, layers: [" + layers + "]}", "test.yaml"));
}

TEST(Painter, ShapesCoverTheirArea) {
    // Expected areas in pixels. The ellipse is pi * 10 * 5; the quarter ring is 2 * pi * 10 * 2 /
    // 4; the triangle of 60 is doubled by its mirror; six squares of 16 make 96; erasing 32 * 8
    // from 1024 leaves 768.
    const std::pair<const char*, float> cases[] = {
        {"{rect: [4, 4, 10, 20]}", 200},
        {"{circle: [16, 16, 10, 5]}", 50 * kPi},
        {"{circle: [16, 16, 10], stroke: 2, wedge: [16, 16, 0, 90]}", 10 * kPi},
        {"{polygon: [[0, 0], [12, 0], [0, 10]], mirror: true}", 120},
        {"{rect: [1, 1, 4, 4], repeat: [3, 2, 8, 8]}", 96},
        {"{}, {rect: [0, 0, 32, 8], blend: erase}", 768},
    };
    // The mean alpha times the number of pixels is the covered area, with 3 pixels of slack for
    // soft edges.
    for (const auto& [layers, area] : cases) EXPECT_NEAR(paint(layers).average().a * 32 * 32, area, 3) << layers;
}

TEST(Painter, PatternsRepeatWithoutASeam) {
    for (const std::string pattern : {"noise: {count: 3}", "bricks: {count: [2, 3], shift: 0.3}", "stones: {count: 3}",
                                      "spots: {count: 3, radius: [2, 4]}", "stripes: {count: [2, 1]}"}) {
        // The brace stays open, so that each picture below can add its own turn and close it.
        const std::string layer = "{colors: ['#000000', '#ffffff'], " + pattern;
        // A half turn about a corner shows the neighbouring tile; about the middle, this one.
        const Picture own = paint(layer + ", rotate: 180}");
        // A half turn takes x to 32 - x about the middle but to -x about the corner. The two
        // differ by one whole tile, so a pattern that repeats gives equal pictures.
        const Picture neighbour = paint(layer + ", rotate: 180, pivot: [0, 0]}");
        for (int i = 0; i < 32 * 32; ++i) {
            ASSERT_LT(glm::distance(own.at(i % 32, i / 32), neighbour.at(i % 32, i / 32)), 0.01f) << pattern;
        }
    }
}

TEST(Painter, InvisiblePixelsKeepTheirNeighboursColourThroughAFile) {
    const Picture picture = Picture::fromPng(paint("{rect: [0, 0, 8, 8], color: '#ff0000'}").toPng());
    // Column 8 is the first beyond the square, which fills columns 0 to 7. It is clear yet still
    // red, so smoothing between pixels brings no dark fringe.
    EXPECT_EQ(picture.at(8, 4), Vec4(1, 0, 0, 0));
}

TEST(Painter, RefusesAMisspeltSetting) {
    EXPECT_THAT([] { paint("{colour: '#ffffff'}"); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("test.yaml:1")));
}

/// The crosshair's marks are drawn at the middle of the screen by the middle of their pictures, so each must lie
/// centred in its own: a ring drawn about a corner shows only a quarter of itself.
TEST(Painter, TheCrosshairsMarksLieInTheMiddleOfTheirPictures) {
    const Data source = Data::load(content::require("art/images/Crosshair/Crosshair", ".yaml"));
    ASSERT_FALSE(source["pictures"].entries().empty());
    for (const auto& [name, own] : source["pictures"].entries()) {
        // An entry may be a bare list, which stands for its layers alone.
        const Data description = own.isList() ? Data::map({{"layers", own}}, own) : own;
        const Picture picture = paintPicture(source["defaults"].merged(description));
        Vec2 middle(0);
        float ink = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // The mean of the pixel centres, weighted by alpha. The half matters: columns 0 to
                // 31 then average 16, the true middle of 32.
                middle += (Vec2(x, y) + 0.5f) * picture.at(x, y).a;
                ink += picture.at(x, y).a;
            }
        }
        // An empty picture has no middle, and would divide by zero below.
        ASSERT_GT(ink, 0) << name;
        const Vec2 centre = Vec2(picture.width(), picture.height()) / 2.f;
        EXPECT_LT(glm::distance(middle / ink, centre), 1.5f) << name;
    }
}

}  // namespace
}  // namespace qv::bake
