#include "tools/bake/model/ModelFile.h"

#include <glm/gtc/color_space.hpp>

#include "engine/assets/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineTest.h"

namespace qv::bake {
namespace {

using ModelFileGlbTest = EngineTest;

/// Paint that a model's source names in display colours, the darkest among them, reaches the game unchanged: the baker
/// keeps vertex colours linear, where the darks take the least room.
TEST_F(ModelFileGlbTest, VertexColoursReachTheGameAsTheyWerePainted) {
    const std::vector<Rgba> painted{{0x0c, 0x0f, 0x12, 255}, {0x15, 0x15, 0x15, 128}, {0x2b, 0x2b, 0x2c, 0},
                                    {0x00, 0x01, 0x02, 255}, {0x80, 0x7f, 0x81, 64},  {0xf4, 0xf8, 0xfc, 255},
                                    {0xff, 0xff, 0xff, 255}, {0x00, 0x00, 0x00, 0},   {0x5c, 0x64, 0x48, 200}};
    ModelFile model;
    ModelFile::Node& node = model.nodes.emplace_back();
    node.name = "Plate";
    Primitive& primitive = node.mesh.primitiveOf("Paint");
    for (size_t i = 0; i < painted.size(); ++i) {
        const Color shown = painted[i].color();
        primitive.vertices.push_back(
            {.position = Vec3(static_cast<float>(i), static_cast<float>(i % 3), 0),
             .color = Vec4(glm::convertSRGBToLinear(Vec3(shown.r, shown.g, shown.b)), shown.a)});
        primitive.indices.push_back(static_cast<uint32_t>(i));
    }
    writeContent("Model/Plate.glb", encodeGlb(model));

    const qv::Mesh& mesh = *build("model: Model/Plate").child("Plate").require<MeshRenderer>().mesh;
    ASSERT_EQ(mesh.colors.size(), painted.size());
    for (size_t i = 0; i < painted.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mesh.colors[i], painted[i]);
    }
}

}  // namespace
}  // namespace qv::bake
