/*
 * Runs small scene components over simulated time and checks what they leave behind: a door's
 * leaf, a material's values, the item roots, a saved screenshot and a kicked ball. Most steps move
 * an object by hand, let a stated time pass and then compare a position or value with the one due
 * at that moment. The ball test also fills the static SceneController::instance, through which the
 * player is found, and empties it at the end.
 */
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Model.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "game/battle/CaptureScreen.h"
#include "game/battle/SceneController.h"
#include "game/battle/SceneItemRootController.h"
#include "game/player/qx_FPController.h"
#include "tests/support/PictureTest.h"

namespace qv {
namespace {

using ScenePropsTest = PictureTest;

TEST_F(ScenePropsTest, ADoorOpensForThePlayerOnlyAndClosesFromWhereItStands) {
    // The clip slides the leaf from 0 to 1 along x in one second, so the leaf's x reads directly
    // as the seconds of opening played. The track finds its node by name, which must match the
    // child's.
    Model model{.nodes = {{.name = "Leaf"}}, .roots = {0}};
    model.clips.push_back(
        {.name = "Open", .length = 1, .tracks = {{.node = "Leaf", .positions = {{0, 1}, {kZero, kRight}}}}});
    SceneObject& door =
        build("{components: [BoxCollider: {trigger: true}, ClipPlayer, Door], children: [{name: Leaf}]}");
    door.require<ClipPlayer>().clips = &model;
    SceneObject& visitor = build("components: [SphereCollider]");
    const auto openingAfter = [&](Vec3 place, float seconds) {
        visitor.setPosition(place);
        stepSeconds(seconds);
        return door.child("Leaf").localPosition().x;
    };
    const Vec3 outside{9, 0, 0};
    EXPECT_EQ(openingAfter(kZero, 1), 0);
    // The visitor goes out before it takes the tag, so that its next step in is an entry as the
    // player.
    openingAfter(outside, 0.1f);

    visitor.setTag("Player");
    EXPECT_NEAR(openingAfter(kZero, 0.6f), 0.6f, 0.05f);
    // Closing runs back from where the leaf stands, 0.6 - 0.2 = 0.4. Opening again starts the clip
    // from its beginning: 0.1 s later the leaf is at 0.1, not at 0.5.
    EXPECT_NEAR(openingAfter(outside, 0.2f), 0.4f, 0.05f);
    EXPECT_NEAR(openingAfter(kZero, 0.1f), 0.1f, 0.05f);
    EXPECT_EQ(openingAfter(kZero, 2), 1);
    EXPECT_NEAR(openingAfter(outside, 0.5f), 0.5f, 0.05f);
}

TEST_F(ScenePropsTest, PropsSpinScrollAndBlink) {
    SceneObject& prop =
        build("components: [MeshRenderer, TestRot: {angle: 2}, ScrollUV: {scrollSpeed_Y: 0.1}, SmokeSensorAnim]");
    const Material& material = prop.require<Renderer>().material();
    stepSeconds(1.5f);
    EXPECT_NEAR(prop.eulerAngles().y, 180, 0.1f);
    // 0.1 a second for 1.5 s gives 0.15 along y. The 0.75 along x comes from the component's own
    // default speed, as the prop sets none.
    EXPECT_LT(glm::distance(material.get<Vec2>("_Offset"), Vec2(0.75f, 0.15f)), 0.01f);
    EXPECT_EQ(material.get<float>("_EmissionIntensity"), 4);
    stepSeconds(1);
    EXPECT_EQ(material.get<float>("_EmissionIntensity"), 0);
}

TEST_F(ScenePropsTest, ItemRootsGoWithTheirScene) {
    build("components: [SceneItemRootController]");
    EXPECT_EQ(SceneItemRootController::getRootByType(SceneItemRootType::Sound)->name(), "Sound");
    for (int noKind : {-1, 5}) EXPECT_EQ(SceneItemRootController::getRootByType(SceneItemRootType(noKind)), nullptr);
    World::clearScene();
    EXPECT_EQ(SceneItemRootController::getRootByType(SceneItemRootType::Sound), nullptr);
}

TEST_F(ScenePropsTest, KSavesAScreenshotAndAFailureIsLoggedAsOne) {
    const std::filesystem::path folder = scratch.path() / "data";
    Device::openDataFolder(folder);
    // With the folder gone, the screenshot has to create it again, and the first entry found there
    // is the new file.
    std::filesystem::remove_all(folder);
    addShape("Quad", "{shader: Unlit, _Color: '#ff0000'}", "position: [0, 2, 0]").add<CaptureScreen>();
    Input::post(KeyEvent{Key::K, true});
    // Press and release arrive before the same step, so a quick tap must still count.
    Input::post(KeyEvent{Key::K, false});
    step(3);

    const std::filesystem::path file = *std::filesystem::directory_iterator(folder);
    EXPECT_THAT(file.filename().string(), testing::MatchesRegex("((0|[1-9][0-9]*)_){6}[0-9]+\\.png"));
    // The saved file takes the place of the fixture's picture, so that colorAt reads what was
    // written to disk.
    picture = Bitmap::loadPng(file);
    EXPECT_EQ(colorAt({0, 2, 0}).r, 255);

    std::filesystem::remove_all(folder);
    // A file of the folder's name keeps the folder from being created, which must end in one
    // logged error.
    scratch.write("data", "a file where the folder should be");
    expectedErrors = 1;
    CaptureScreen::captureCamera();
}

/// The player kicks a ball by walking up to it, unless something stands between them; it rolls on true and slows
/// to a stop.
TEST_F(ScenePropsTest, ABallKickedByThePlayerRollsOnUnlessAWallStandsBetween) {
    build("{position: [0, -0.5, 0], components: [BoxCollider: {size: [40, 1, 40], static: true}]}");
    SceneObject& battle = SceneObject::create("Battle");
    // Inactive before the controller is added, so that it serves as the instance without starting
    // a battle.
    battle.setActive(false);
    SceneController::instance = &battle.add<SceneController>();
    SceneObject& hero = build("components: [qx_FPPlayerEventHandler, qx_FPController: {enabled: false}]");
    SceneController::instance->hero = hero.require<qx_FPController>();

    for (const bool walled : {true, false}) {
        SCOPED_TRACE(walled);
        SceneObject* wall =
            walled ? &build("{position: [0, 0.5, -0.4], components: [BoxCollider: {size: [2, 1, 0.05], static: true}]}")
                   : nullptr;
        const Handle<SceneObject> ball = instantiate("Prefab/Level/Football", {0, 0.3f, 0}, kNoRotation);
        hero.setPosition({0, 0, -5});
        // Time for the ball to drop from 0.3 and settle with its centre 0.11 above the floor,
        // whose top is at 0.
        stepSeconds(1.5f);
        // The player comes within 0.8 of the ball for a tenth of a second and withdraws, so the
        // rest of the ball's way is its own. The wall at z = -0.4 stands halfway between them.
        hero.setPosition({0, 0, -0.8f});
        stepSeconds(0.1f);
        hero.setPosition({0, 0, -5});
        stepSeconds(2);
        if (walled) {
            EXPECT_LT(glm::length(ball->position() - Vec3(0, 0.11f, 0)), 0.01f) << "kicked through the wall";
        } else {
            EXPECT_GT(ball->position().z, 2);
            EXPECT_NEAR(ball->position().y, 0.11f, 0.01f) << "the ball rolls on its centre";
        }
        stepSeconds(8);
        EXPECT_LT(glm::length(ball->require<RigidBody>().velocity()), 0.2f) << "still rolling";
        EXPECT_LT(ball->position().z, 12);
        ball->destroy();
        if (wall) wall->destroy();
        // The step carries out the destroy calls before the next round places its own ball.
        step();
    }
    // The static pointer would otherwise outlive the battle object it points to.
    SceneController::instance = nullptr;
}

}  // namespace
}  // namespace qv
