/*
 * Writes small binary glTF files into the test's content and checks what the engine makes of them.
 * A JSON document and twelve floats are packed into one file, which is then loaded through
 * Model::load or built into scene objects. The tests cover how long a model stays loaded, how
 * coordinates, materials and clips are converted, and how broken files are reported.
 */
#include "engine/assets/Model.h"

#include <nlohmann/json.hpp>

#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using Json = nlohmann::json;

/// One triangle that faces +z, on a turned child node that a clip moves.
const Json kTriangle = Json::parse(R"({
    "asset": {"version": "2.0"},
    "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Arm", "translation": [1, 2, 3], "rotation": [0, 0.7071068, 0, 0.7071068], "children": [1]},
              {"name": "Hand", "mesh": 0, "extras": {"layer": "Props", "components": [{"MeshRenderer": {"castShadows": false}}]}}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
    "materials": [{"doubleSided": true, "extras": {"shader": "Glass", "_Glossiness": 0.5}}],
    "animations": [{"name": "Wave", "extras": {"loop": true, "events": [{"time": 0.5, "name": "onStep", "value": 2}]},
                    "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}],
                    "samplers": [{"input": 1, "output": 0}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 3, "type": "SCALAR"}],
    "bufferViews": [{"buffer": 0, "byteLength": 48}],
    "buffers": [{"byteLength": 48}]
})");
// Both accessors read this one buffer: the first nine numbers are the triangle's corners and, as
// three vectors again, the clip's translations; the last three, from byte 36 on, are its key times
// 0, 1 and 2.
constexpr float kNumbers[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 2};

// Packs the document and kNumbers as a glb: a 12-byte header with the total length, then a JSON
// chunk and a binary chunk, each led by its length and type.
std::string glb(const Json& document) {
    // Takes the first four bytes of the value, which are the low ones on a little-endian machine,
    // the order that glb asks for.
    const auto word = [](std::size_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    std::string text = document.dump();
    // Chunks must end on a multiple of four bytes, and JSON is filled up with spaces: 41
    // characters become 44.
    text.resize((text.size() + 3) / 4 * 4, ' ');
    const std::string chunks = word(text.size()) + "JSON" + text + word(sizeof kNumbers) + std::string("BIN\0", 4) +
                               std::string(reinterpret_cast<const char*>(kNumbers), sizeof kNumbers);
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

using ModelTest = EngineTest;

// The same bytes under two names make two models that can be dropped independently. They are
// watched through weak pointers, because a shared one would itself keep the mesh alive.
TEST_F(ModelTest, GoesOnceNothingHoldsItsMeshesUnlessAFieldNamesItAndIsReadAgainWhenAsked) {
    writeContent("Model/Triangle.glb", glb(kTriangle));
    writeContent("Model/Clips.glb", glb(kTriangle));
    SceneObject& built = build("model: Model/Triangle");
    build("components: [ClipSource: {clips: Model/Clips}]");
    const std::weak_ptr<const Mesh> first = built.child("Arm/Hand").require<MeshRenderer>().mesh;
    const std::weak_ptr<const Mesh> named = Model::load("Model/Clips").nodes[1].mesh;

    Model::unloadUnused();
    EXPECT_FALSE(first.expired()) << "its renderer holds the mesh";
    built.destroy();
    step();
    Model::unloadUnused();
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(named.expired()) << "a field holds that one by address";

    // What was made of the model before it went still builds whole.
    const MeshPtr again = build("model: Model/Triangle").child("Arm/Hand").require<MeshRenderer>().mesh;
    ASSERT_TRUE(again);
    EXPECT_EQ(again->positions.size(), 3u);
}

TEST_F(ModelTest, BecomesObjectsInTheGamesOwnHandedness) {
    writeContent("Model/Triangle.glb", glb(kTriangle));
    SceneObject& hand = build("model: Model/Triangle").child("Arm/Hand");
    MeshRenderer& renderer = hand.require<MeshRenderer>();
    const Mesh& mesh = *renderer.mesh;

    // In the file that corner lies at (1, 2, 2).
    EXPECT_LT(glm::distance(renderer.vertexPosition(1), Vec3(-1, 2, 2)), 1e-4f);
    // The triangle's first corner is the origin, so the product of the other two, in index order,
    // points along its normal. Mirroring x alone would turn the face round, so the order of the
    // corners matters too.
    EXPECT_EQ(glm::cross(mesh.positions[mesh.indices[1]], mesh.positions[mesh.indices[2]]), kForward);
    EXPECT_EQ(hand.layer(), 14);
    EXPECT_FALSE(renderer.castShadows);
    EXPECT_EQ(renderer.material().shader(), Shader::Glass);
    EXPECT_EQ(renderer.material().get<float>("_TwoSided"), 1);

    const AnimationClip& clip = *Model::load("Model/Triangle").clip("Wave");
    // The length comes from the last key time, 2.
    EXPECT_EQ(clip.length, 2);
    EXPECT_TRUE(clip.loop);
    EXPECT_EQ(clip.tracks.at(0).node, "Hand");
    // The second key is (1, 0, 0) in the file and has its x mirrored like the corners.
    EXPECT_EQ(clip.tracks.at(0).positions.values.at(1), -kRight);
    EXPECT_EQ(clip.events.at(0).value, 2);
}

TEST_F(ModelTest, AMalformedFileIsAnErrorThatNamesIt) {
    // Changes one value, found by its JSON pointer, in a copy of the document, so that each file
    // has just that one fault.
    const auto broken = [](const char* place, Json value) {
        Json document = kTriangle;
        document[Json::json_pointer(place)] = std::move(value);
        return glb(document);
    };
    // In order: an empty file, one cut off inside its JSON, 5000 vectors claimed in a buffer of 48
    // bytes, a mesh index where only 0 exists, a node whose child is its own parent, and a shader
    // name that is refused.
    const std::string files[] = {
        "",
        glb(kTriangle).substr(0, 200),
        broken("/accessors/0/count", 5000),
        broken("/nodes/1/mesh", 7),
        broken("/nodes/1/children", {0}),
        broken("/materials/0/extras/shader", "Chalk"),
    };
    for (const std::string& bytes : files) {
        writeContent("Model/Broken.glb", bytes);
        EXPECT_THAT([] { Model::load("Model/Broken"); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr("Broken.glb")));
    }
}

}  // namespace
}  // namespace qv
