#include "engine/assets/AssetStore.h"

#include "engine/assets/Material.h"
#include "engine/core/Scenes.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// Two scenes that share a picture, each with one of its own, one of them also through a material.
class AssetStoreTest : public EngineTest {
protected:
    AssetStoreTest() {
        std::filesystem::create_directories(scratch.path() / "Texture/Test");
        for (const char* name : {"Shared", "Poster", "Sign", "Held"}) {
            Bitmap({4, 2}, {10, 20, 30, 255}).savePng(scratch.path() / fmt::format("Texture/Test/{}.png", name));
        }
        writeContent("Materials/Test/Posters.yaml", "{shader: Unlit, _MainTex: Texture/Test/Poster}");
        writeContent("Scenes/Room.yaml", R"(objects:
          - {name: Wall, components: [MeshRenderer: {mesh: Quad, materials: [Materials/Test/Posters]}]}
          - {name: Board, components: [Image: {picture: Texture/Test/Shared}]})");
        writeContent("Scenes/Empty.yaml", "objects: []");
        writeContent("Scenes/Hall.yaml", R"(objects:
          - {name: Board, components: [Image: {picture: Texture/Test/Shared}]}
          - {name: Door, components: [Image: {picture: Texture/Test/Sign}]})");
        // What earlier engines of the run left behind goes before the cases count what their scenes bring.
        step(3);
        assets::unloadUnused();
    }

    /// Replaces the scene and lets go of what only the last one used.
    void enter(const std::string& scene) {
        assets::unloadUnusedSoon();
        Scenes::load(scene);
        step(3);
    }

    static assets::Census plus(assets::Census census, int textures, int materials) {
        census.textures += textures;
        census.materials += materials;
        census.textureBytes += textures * 4 * 2 * 4;
        return census;
    }
};

TEST_F(AssetStoreTest, KeepsOnlyWhatTheSceneUsesAcrossSceneLoads) {
    const assets::Census empty = assets::census();
    for (int round = 0; round < 3; ++round) {
        enter("Room");
        EXPECT_EQ(assets::census(), plus(empty, 2, 1)) << "round " << round;
        enter("Hall");
        EXPECT_EQ(assets::census(), plus(empty, 2, 0)) << "round " << round;
    }
    enter("Empty");
    EXPECT_EQ(assets::census(), empty);
}

TEST_F(AssetStoreTest, LetsGoOfWhatOnlyTheLastSceneUsedWhoeverReplacedIt) {
    const assets::Census empty = assets::census();
    Scenes::load("Room");
    step(3);
    EXPECT_EQ(assets::census(), plus(empty, 2, 1));
    Scenes::load("Hall");
    step();
    EXPECT_EQ(assets::census(), plus(empty, 3, 1)) << "the new scene's first frame may still send the old one's";
    step(2);
    EXPECT_EQ(assets::census(), plus(empty, 2, 0));
}

// A scene that stays a frame only, such as a menu left at once for the map that was there before it, neither cancels
// nor puts off the letting go of the one before it.
TEST_F(AssetStoreTest, LetsGoOfABriefSceneUnderWhicheverNameFollows) {
    const assets::Census empty = assets::census();
    for (const char* next : {"Room", "Empty"}) {
        Scenes::load("Room");
        step(3);
        Scenes::load("Hall");
        step();
        Scenes::load(next);
        step();
        EXPECT_EQ(assets::census(), next == std::string("Room") ? plus(empty, 2, 1) : empty) << next;
    }
}

TEST_F(AssetStoreTest, WaitsForTheSceneToGoAndSparesWhatIsStillHeld) {
    const assets::Census empty = assets::census();
    Scenes::load("Room");
    step();
    TexturePtr held = Texture::load("Texture/Test/Held");
    const Texture* address = held.get();
    assets::unloadUnusedSoon();
    step(10);
    EXPECT_EQ(assets::census(), plus(empty, 3, 1)) << "nothing goes while the scene stays";

    enter("Hall");
    EXPECT_EQ(assets::census(), plus(empty, 3, 0));
    EXPECT_EQ(Texture::load("Texture/Test/Held").get(), address) << "one that is held is the same when asked again";

    const std::weak_ptr<Texture> watched = held;
    EXPECT_EQ(assets::unloadUnused(), 0);
    held = nullptr;
    EXPECT_EQ(assets::unloadUnused(), 1);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(assets::census(), plus(empty, 2, 0));
}

// The device lets go of its own hold on the old scene's pictures then, so that what it frees goes back too.
TEST_F(AssetStoreTest, AsksTheDeviceToLetGoOnceTheOldSceneIsDroppedAndNotBefore) {
    enter("Room");
    const assets::Census room = assets::census();
    std::vector<assets::Census> asked;
    assets::setBeforeReturningMemory([&] { asked.push_back(assets::census()); });
    step(5);
    EXPECT_TRUE(asked.empty()) << "the scene has not changed";

    Scenes::load("Hall");
    step();
    EXPECT_TRUE(asked.empty()) << "the new scene's first frame may still send the old one's";
    step(5);
    assets::setBeforeReturningMemory({});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], plus(room, 0, -1)) << "asked with the poster and its material already gone";
}

}  // namespace
}  // namespace qv
