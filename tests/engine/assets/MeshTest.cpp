#include "engine/assets/Mesh.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Light map coordinates and colours that every vertex shares with the plain value take no memory a vertex; any other
// value, on any vertex, keeps them all.
TEST(MeshTest, CompletingDropsOnlyLightUvsAndColoursThatAreAllPlain) {
    struct Case {
        const char* what;
        std::vector<Vec2> lightUvs;
        std::vector<Rgba> colors;
        std::size_t lightUvsKept;
        std::size_t colorsKept;
    };
    const Case cases[] = {
        {"left out", {}, {}, 0, 0},
        {"given, all plain", std::vector<Vec2>(3, Vec2(0)), std::vector<Rgba>(3), 0, 0},
        {"one vertex not plain", {Vec2(0), Vec2(0), Vec2(0.5f, 0)}, {Rgba{}, Rgba{255, 255, 255, 0}, Rgba{}}, 3, 3},
        {"only some given", {Vec2(0.25f, 1)}, {Rgba{1, 2, 3}}, 3, 3},
    };
    for (const Case& test : cases) {
        Mesh mesh;
        mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh.indices = {0, 1, 2};
        mesh.lightUvs = test.lightUvs;
        mesh.colors = test.colors;
        mesh.complete();
        EXPECT_EQ(mesh.lightUvs.size(), test.lightUvsKept) << test.what;
        EXPECT_EQ(mesh.colors.size(), test.colorsKept) << test.what;
        EXPECT_EQ(mesh.uvs.size(), 3u) << test.what;
        if (test.colorsKept > 0) {
            EXPECT_EQ(mesh.colors[0], test.colors[0]) << test.what;
        }
        if (test.lightUvsKept == 3 && test.lightUvs.size() == 1) {
            EXPECT_EQ(mesh.lightUvs[2], Vec2(0)) << test.what;
        }
    }
}

}  // namespace
}  // namespace qv
