#include "tools/bake/model/Shapes.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"

namespace qv::bake {
namespace {

Mesh meshOf(const std::string& part) {
    return bake::meshOf(buildShapes(Data::parse(part, "test.yaml"), {}));
}

TEST(Shapes, AlphaIsOneNumberOrRunsAlongThePartsOwnAxis) {
    struct Case {
        const char* part;
        std::function<float(Vec3)> alphaAt;
    };
    const Case cases[] = {
        {"{plane: [1, 2]}", [](Vec3) { return 1.f; }},
        {"{plane: [1, 2], alpha: 0.4}", [](Vec3) { return 0.4f; }},
        {"{plane: [1, 2], alpha: [0, 1, z]}", [](Vec3 p) { return p.z / 2 + 0.5f; }},
        {"{plane: [1, 2], alpha: [0.2, 1, -z]}", [](Vec3 p) { return 0.2f + 0.8f * (1 - p.z) / 2; }},
        // Placing the part leaves the ramp where it was on the part: 3 m long and tipped up, still root to tip.
        {"{plane: [1, 2], scale: 3, turn: [-90, 0, 0], at: [0, 5, 0], alpha: [0, 1, z]}",
         [](Vec3 p) { return (p.y - 5) / 6 + 0.5f; }},
        // Handed down by a group, it runs along each part's own axis.
        {"{alpha: [0, 1, y], parts: [{polygon: [[0, 0, 0], [0, 2, 0], [1, 2, 0], [1, 0, 0]], at: [4, 1, 0]}]}",
         [](Vec3 p) { return (p.y - 1) / 2; }},
    };
    for (const auto& [part, alphaAt] : cases) {
        SCOPED_TRACE(part);
        const Mesh mesh = meshOf(part);
        ASSERT_EQ(mesh.primitives.size(), 1u);
        for (const Vertex& vertex : mesh.primitives[0].vertices)
            EXPECT_NEAR(vertex.color.a, alphaAt(vertex.position), 1e-4f)
                << vertex.position.y << " " << vertex.position.z;
    }
    EXPECT_THROW(meshOf("{plane: [1, 2], alpha: [0, 1]}"), Error);
}

}  // namespace
}  // namespace qv::bake
