/*
 * Draws small scenes and checks the pixels of the finished picture, and at times the numbers of
 * triangles and draws that Graphics reports. A case places shapes, lights or cameras, calls shoot
 * and reads colours at places in the world, which the camera turns into pixels; the painter's
 * cases open and close the frame themselves. Graphics settings are static and stay as set until
 * changed. Where a case speaks of splitting or sharing draws, it compares whole pictures as well,
 * since such savings must not change a pixel.
 */
#include "engine/render/Graphics.h"

#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Highlight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/Painter.h"
#include "engine/render/PlanarReflection.h"
#include "engine/render/ProbeGrid.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/PictureTest.h"
#include "tests/support/ScratchFolder.h"

namespace qv {
namespace {

// Unlit paints come out in exactly their own colour, which lets the cases compare pixels for
// equality.
constexpr const char* kRedPaint = "{shader: Unlit, _Color: '#ff0000'}";
constexpr const char* kGreenPaint = "{shader: Unlit, _Color: '#00ff00'}";
constexpr Rgba kRed{255, 0, 0};
constexpr Rgba kGreen{0, 255, 0};
constexpr Rgba kNothing{0, 0, 0};

class GraphicsTest : public PictureTest {
protected:
    /// Pixels that are neither full red nor free of it.
    int partlyRedPixels() const {
        return static_cast<int>(
            std::ranges::count_if(picture.pixels, [](Rgba pixel) { return pixel.r > 8 && pixel.r < 200; }));
    }

    /// A grey floor of `squares` × `squares` squares, in many groups of triangles, centred on `place`.
    static SceneObject& addGriddedFloor(int squares, float side, Vec3 place) {
        // Floors of the same measure share one mesh, which is built at the first request and kept
        // for later cases too. Nobody may change it through one floor, as the others would change
        // with it.
        static std::map<std::pair<int, float>, std::shared_ptr<Mesh>> made;
        std::shared_ptr<Mesh>& mesh = made[{squares, side}];
        if (!mesh) {
            mesh = std::make_shared<Mesh>();
            const float half = static_cast<float>(squares) / 2;
            for (int row = 0; row <= squares; ++row) {
                for (int column = 0; column <= squares; ++column)
                    mesh->positions.emplace_back((column - half) * side, 0, (row - half) * side);
            }
            const auto across = static_cast<std::uint32_t>(squares);
            for (std::uint32_t row = 0; row < across; ++row) {
                for (std::uint32_t column = 0; column < across; ++column) {
                    // A row has one corner more than it has squares. With 8 squares, row 1 and
                    // column 2 give corner 1 * 9 + 2 = 11 and above = 20, so the square is made of
                    // the triangles 11, 20, 21 and 11, 21, 12.
                    const std::uint32_t corner = row * (across + 1) + column;
                    const std::uint32_t above = corner + across + 1;
                    mesh->indices.insert(mesh->indices.end(),
                                         {corner, above, above + 1, corner, above + 1, corner + 1});
                }
            }
            mesh->complete();
        }
        SceneObject& placed = SceneObject::create("Floor");
        placed.setPosition(place);
        auto& floor = placed.add<MeshRenderer>();
        floor.mesh = mesh;
        floor.material().apply(Data::parse("{_Color: '#606060'}", "test"));
        return placed;
    }

    /// Where the camera looks down from on the floors of `addLampedFloors`, under a sun.
    Vec3 lookDownOnLampedFloors() {
        const Vec3 eye{0, 14, -10};
        camera.object().setPosition(eye);
        camera.object().lookAt(kZero);
        build("{name: Sun, rotation: [45, 90, 0], components: [Light: {type: Directional, intensity: 2}]}");
        return eye;
    }

    /// Rows of small floors in many groups of triangles, each with a point light on a corner that reaches only part
    /// of it; the objects are added to `placed`.
    void addLampedFloors(int floors, std::vector<SceneObject*>& placed) {
        constexpr int kRow = 10;
        constexpr float kMiddle = kRow / 2.f;
        constexpr float kPitch = 1.5f;
        for (int floor = 0; floor < floors; ++floor) {
            const int row = floor / kRow;
            const int column = floor % kRow;
            // Floor 13 is in row 1 and column 3, so it lies at (3 - 5, 0, 1 - 5) * 1.5 = (-3, 0,
            // -6). A floor is 8 * 0.125 = 1 wide, which leaves gaps of 0.5 between neighbours,
            // more than a lamp's range of 0.4: a lamp lights its own floor alone.
            const Vec3 place =
                Vec3(static_cast<float>(column) - kMiddle, 0, static_cast<float>(row) - kMiddle) * kPitch;
            placed.push_back(&addGriddedFloor(8, 0.125f, place));
            // On a corner of the floor, well short of its far side.
            const Vec3 lamp = place + Vec3(-0.5f, 0.2f, -0.5f);
            // Doubled braces are how fmt writes a single one, so the scene text keeps its own
            // braces around the numbers.
            placed.push_back(
                &build(fmt::format("{{position: [{}, {}, {}], components: [Light: {{range: 0.4, intensity: 4}}]}}",
                                   lamp.x, lamp.y, lamp.z)));
        }
    }
};

TEST_F(GraphicsTest, ShowsTheNearestFrontFaceWhereTheCameraSaysItIs) {
    addShape("Quad", kRedPaint, "position: [2, 1, 0]");
    addShape("Quad", kGreenPaint, "position: [2, 1, 1], scale: 3");
    // Turned by 180 degrees, this quad shows its back, which is not drawn: nothing may be seen at
    // its place.
    addShape("Quad", kRedPaint, "position: [-2, 0, 0], rotation: [0, 180, 0]");
    shoot();

    const Vec3 screen = camera.worldToScreen({2, 1, 0});
    EXPECT_GT(screen.x, 160);
    EXPECT_LT(screen.y, 90);
    EXPECT_EQ(colorAt({2, 1, 0}), kRed);
    // The green quad reaches from 0.5 to 3.5 in x and the red one before it only from 1.5 to 2.5,
    // so green shows beside it.
    EXPECT_EQ(colorAt({1, 0, 1}), kGreen);
    EXPECT_EQ(colorAt({-2, 0, 0}), kNothing);
}

// A wide surface near the camera has its depth laid down before anything is lit; its holes must stay open.
TEST_F(GraphicsTest, AWideSurfaceNearTheCameraHidesWhatIsBehindItButNotThroughItsHoles) {
    addShape("Quad", kGreenPaint, "position: [0, 0, 1], scale: 10");
    Material& near = addShape("Quad", kRedPaint, "position: [0, 0, -3], scale: 4").require<Renderer>().material();
    // One of the two texels has an alpha of 0, so half of the quad becomes a hole once the cutoff
    // rises above it. At a cutoff of 0 both halves must stay red.
    Bitmap halfOpen({2, 1}, kRed);
    halfOpen.at(0, 0).a = 0;
    near.set("_MainTex", Texture::fromPixels(halfOpen));
    for (const float cutoff : {0.f, 0.5f}) {
        near.set("_Cutoff", cutoff);
        shoot();
        const Rgba left = colorAt({-1.2f, 0, -3});
        const Rgba right = colorAt({1.2f, 0, -3});
        EXPECT_TRUE(left == kRed || right == kRed) << cutoff;
        // The green quad behind may be seen through the hole, which it would not be if the depth
        // laid down first had covered the hole as well.
        EXPECT_EQ(left == kGreen || right == kGreen, cutoff > 0) << cutoff;
    }
}

// Only the parts of a wide surface near the eye have their depth laid down first; a far one still hides what is behind.
TEST_F(GraphicsTest, OnlyTheNearPartsOfWideSurfacesHaveTheirDepthLaidFirst) {
    addShape("Quad", kGreenPaint, "position: [0, 0, 40], scale: 100");
    SceneObject& wall = addShape("Quad", kRedPaint, "scale: 40");
    const auto trianglesWithWallAt = [&](float z) {
        wall.setPosition({0, 0, z});
        shoot();
        EXPECT_EQ(colorAt({1, 1, z}), kRed) << z;
        return Graphics::drawn().triangles;
    };
    // A quad is two triangles. Near the camera they are sent twice, once for depth and once for
    // colour, and far away just once.
    EXPECT_EQ(trianglesWithWallAt(1), trianglesWithWallAt(20) + 2);
}

TEST_F(GraphicsTest, SendsOnlyTrianglesThatCanBeSeen) {
    SceneObject& cube = addShape("Cube", kRedPaint, "layer: Props");
    const auto trianglesDrawn = [this] {
        shoot();
        return Graphics::drawn().triangles;
    };
    const int withCube = trianglesDrawn();
    EXPECT_TRUE(cube.require<Renderer>().isVisible());

    camera.layerDistances[cube.layer()] = 4;
    // Seen from straight ahead, one of the cube's six faces is turned to the camera, so 2 of its
    // 12 triangles were sent, and these 2 go when the layer's distance limit hides it.
    EXPECT_EQ(trianglesDrawn(), withCube - 2);
    // The limit is lifted again, so that the cube's new place alone can be what hides it next.
    camera.layerDistances = {};
    cube.setPosition({0, 0, -9});
    EXPECT_EQ(trianglesDrawn(), withCube - 2);
    EXPECT_FALSE(cube.require<Renderer>().isVisible());
}

// The held weapon's camera: its solids lie over the world's, and over the world's blended things, however near.
TEST_F(GraphicsTest, ALaterCameraDrawsItsLayersOverTheWorld) {
    camera.cullingMask = ~LayerMask::of(31);
    addShape("Quad", kRedPaint, "scale: 4");
    addShape("Quad", "{shader: Blended, _Color: '#0000ff80'}", "position: [0, 0, -1], scale: 2");
    addShape("Quad", kGreenPaint, "position: [0, 0, 2], layer: 31");
    // As a child of the first camera it looks from the same place. It clears the depth but keeps
    // the colours, so the green quad at z = 2 is drawn over the red one at 0, and the world stays
    // visible around it.
    build("components: [Camera: {order: 1, clear: Depth, cullingMask: [31]}]", &camera.object());
    shoot();

    EXPECT_EQ(colorAt(kZero), kGreen);
    EXPECT_EQ(colorAt({1.5f, 0, 0}), kRed);
    const Rgba blended = colorAt({0.8f, 0, -1});
    EXPECT_GT(blended.b, 60);
    EXPECT_GT(blended.r, 60);
}

TEST_F(GraphicsTest, ChangingOneRenderersMaterialLeavesTheOthers) {
    writeContent("Materials/Paint.yaml", kRedPaint);
    addShape("Quad", "Materials/Paint", "position: [-1, 0, 0]");
    Material& own = addShape("Quad", "Materials/Paint", "position: [1, 0, 0]").require<Renderer>().material();
    // Both quads name the same material file, and material() must give this renderer one of its
    // own: the left quad has to stay red.
    own.set("_Color", Color{0, 1, 0, 1});
    shoot();

    EXPECT_EQ(colorAt(-kRight), kRed);
    EXPECT_EQ(colorAt(kRight), kGreen);
    // A misspelt property, a value of the wrong type and an unknown shader are refused with an
    // Error and not passed over in silence.
    EXPECT_THROW(own.set("_Colour", kWhite), Error);
    EXPECT_THROW(own.set("_Color", 1.f), Error);
    EXPECT_THROW(own.setShader("Chalk"), Error);
}

TEST_F(GraphicsTest, LevelOfDetailFollowsDistanceAndZoom) {
    // The group is switched on once both children hang below it. Their order makes red the level
    // up to a distance of 10 and green the one beyond.
    SceneObject& group = build("active: false\ncomponents: [LodGroup: {distances: [10]}]");
    addShape("Quad", kRedPaint, "scale: 3").setParent(&group);
    addShape("Quad", kGreenPaint, "scale: 3").setParent(&group);
    group.setActive(true);
    shoot();
    EXPECT_EQ(colorAt(kZero), kRed);

    camera.object().setPosition({0, 0, -20});
    shoot();
    EXPECT_EQ(colorAt(kZero), kGreen);

    // A narrow view enlarges the quad as coming closer would, so the near level returns although
    // the camera is still 20 away.
    camera.fieldOfView = 15;
    shoot();
    EXPECT_EQ(colorAt(kZero), kRed);
}

// A mesh without colours is drawn white through one value for all its vertices; one with colours keeps its own, drawn
// before and after it.
TEST_F(GraphicsTest, AMeshWithoutColoursIsWhiteBesideOnesThatHaveThem) {
    constexpr Rgba kBlue{0, 0, 255};
    const auto square = [](float x, std::vector<Rgba> colors) {
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{x - 1, 1, 0}, {x + 1, 1, 0}, {x + 1, -1, 0}, {x - 1, -1, 0}};
        mesh->indices = {0, 1, 2, 0, 2, 3};
        mesh->colors = std::move(colors);
        mesh->complete();
        return mesh;
    };
    const std::vector<Rgba> blue(4, kBlue);
    const std::pair<MeshPtr, const char*> shown[] = {
        {square(-3, blue), "{shader: Unlit}"}, {square(0, {}), kGreenPaint}, {square(3, blue), "{shader: Unlit}"}};
    for (const auto& [mesh, paint] : shown) {
        auto& renderer = SceneObject::create("Square").add<MeshRenderer>();
        renderer.mesh = mesh;
        renderer.material().apply(Data::parse(paint, "test"));
    }
    // Guards the case itself: had complete() filled in colours, the middle square would no longer
    // be one without them.
    EXPECT_TRUE(shown[1].first->colors.empty());
    shoot();

    EXPECT_EQ(colorAt({-3, 0, 0}), kBlue);
    EXPECT_EQ(colorAt({0, 0, 0}), kGreen);
    EXPECT_EQ(colorAt({3, 0, 0}), kBlue);
}

TEST_F(GraphicsTest, ASkinnedMeshFollowsItsBonesByWeight) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    // The right-hand corners hang half on the body and half on the arm. The arm moves by 4, so
    // they move by 2, from x = 1 to 3; the left-hand ones stay at -1. Hence red at 2.8 and nothing
    // at 3.2.
    const Mesh::Influence half{{0, 1}, {0.5f, 0.5f, 0, 0}};
    mesh->influences = {{}, half, half, {}};
    mesh->inverseBindMatrices = {Mat4(1), Mat4(1)};
    mesh->complete();
    SceneObject& body = SceneObject::create("Body");
    SceneObject& arm = SceneObject::create("Arm", &body);
    auto& renderer = body.add<SkinnedMeshRenderer>();
    renderer.mesh = mesh;
    renderer.bones = {body, arm};
    renderer.material().apply(Data::parse(kRedPaint, "test"));
    arm.setPosition({4, 0, 0});
    shoot();

    EXPECT_EQ(colorAt({-0.8f, 0, 0}), kRed);
    EXPECT_EQ(colorAt({2.8f, 0, 0}), kRed);
    EXPECT_EQ(colorAt({3.2f, 0, 0}), kNothing);
}

// Posing works out each vertex's matrices itself; it must come to the very bits of glm's products, or a figure's
// picture would change.
TEST(SkinnedMeshRendererPose, PlacesEachVertexAsTheProductsOfItsBlendedBones) {
    std::uint32_t seed = 11;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result is at least -1 and less than 1, and
        // the same numbers come in each run.
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24) * 2 - 1;
    };
    std::vector<Mat4> bones(5);
    for (Mat4& bone : bones) {
        // The scale lies between 0.2 and 2.2, so no bone flattens or mirrors the mesh, and the
        // small addition to the axis keeps a near-zero vector from being normalised.
        bone = glm::translate(Mat4(1), Vec3(next(), next(), next()) * 30.f) *
               glm::rotate(Mat4(1), next() * 3, glm::normalize(Vec3(next(), next(), next()) + 0.01f)) *
               glm::scale(Mat4(1), Vec3(1.2f + next()));
    }
    const std::vector<Vec4> weightings = {
        {1, 0, 0, 0}, {0.7f, 0.3f, 0, 0}, {0.5f, 0.3f, 0.2f, 0}, {0.4f, 0.3f, 0.2f, 0.1f}};
    Mesh mesh;
    for (int vertex = 0; vertex < 64; ++vertex) {
        mesh.positions.emplace_back(next(), next() + 1, next());
        mesh.normals.push_back(glm::normalize(Vec3(next(), next(), next()) + 0.01f));
        // Steps of 2 among 5 bones give a vertex four different ones: vertex 3 takes 3, 0, 2 and
        // 4.
        const auto bone = [&](int k) { return static_cast<std::uint16_t>((vertex + k * 2) % bones.size()); };
        mesh.influences.push_back({{bone(0), bone(1), bone(2), bone(3)}, weightings[vertex % weightings.size()]});
    }
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    SkinnedMeshRenderer::pose(mesh, bones, positions, &normals);

    ASSERT_EQ(positions.size(), mesh.positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto& [bone, weights] = mesh.influences[i];
        Mat4 blended = bones[bone[0]];
        // The expected value is summed in the order of the bones, because adding floats in another
        // order can change the last bits and the comparison below is exact. A vertex with a single
        // weight takes its bone's matrix unmultiplied. The weights fall from first to last, so the
        // loop can stop at the first 0.
        if (weights[1] > 0) {
            blended = bones[bone[0]] * weights[0];
            for (int k = 1; k < 4 && weights[k] > 0; ++k) blended += bones[bone[k]] * weights[k];
        }
        EXPECT_EQ(positions[i], Vec3(blended * Vec4(mesh.positions[i], 1))) << "vertex " << i;
        EXPECT_EQ(normals[i], Vec3(blended * Vec4(mesh.normals[i], 0))) << "vertex " << i;
    }
}

/// Figures of one mesh, each on one bone: two squares of `side` side by side, the left painted with the first of
/// `paints` and the right with the second.
void addFigures(float side, std::initializer_list<const char*> paints, const std::vector<Vec3>& places) {
    auto mesh = std::make_shared<Mesh>();
    const float x = side;
    const float y = side / 2;
    mesh->positions = {{-x, y, 0}, {0, y, 0}, {0, -y, 0}, {-x, -y, 0}, {0, y, 0}, {x, y, 0}, {x, -y, 0}, {0, -y, 0}};
    mesh->indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    // A section is a first index and a count: six indices for the left square and six for the
    // right one, painted by the first and second material.
    mesh->sections = {{0, 6}, {6, 6}};
    // The influences stay at their zero values, with no weights set, and the figure's own object
    // is the one bone, so moving the object moves the mesh.
    mesh->influences.resize(8);
    mesh->inverseBindMatrices = {Mat4(1)};
    mesh->complete();
    std::vector<MaterialPtr> materials;
    for (const char* paint : paints) {
        materials.push_back(std::make_shared<Material>());
        materials.back()->apply(Data::parse(paint, "test"));
    }
    for (const Vec3 place : places) {
        SceneObject& figure = SceneObject::create("Figure");
        auto& renderer = figure.add<SkinnedMeshRenderer>();
        renderer.mesh = mesh;
        renderer.bones = {figure};
        renderer.setMaterials(materials);
        figure.setPosition(place);
    }
}

TEST_F(GraphicsTest, FiguresThatShareAMeshEachShowAllItsSectionsInTheirOwnPose) {
    // The two places differ in both x and y, and the middle between them is empty. A figure drawn
    // in the other's pose would leave its own place bare.
    const std::vector<Vec3> places = {Vec3(-2, 1, 0), Vec3(2, -1, 0)};
    addFigures(1, {kRedPaint, kGreenPaint}, places);
    shoot();

    for (const Vec3 place : places) {
        EXPECT_EQ(colorAt(place + Vec3(-0.5f, 0, 0)), kRed) << place.x;
        EXPECT_EQ(colorAt(place + Vec3(0.5f, 0, 0)), kGreen) << place.x;
    }
    EXPECT_EQ(colorAt(kZero), kNothing);
}

TEST_F(GraphicsTest, ManyFiguresOfOneMeshKeepTheirOwnPosesThroughTheBlendedSectionsDrawnAfterThem) {
    // The blended green on the right of each is drawn once every figure's red has been.
    std::vector<Vec3> places;
    for (const float y : {1.f, -1.f}) {
        // y serves as z too, so the two rows stand at different depths, and the blended parts of
        // ten figures have to be drawn from far to near.
        for (const float x : {-3.f, -1.5f, 0.f, 1.5f, 3.f}) places.emplace_back(x, y, y);
    }
    addFigures(0.5f, {kRedPaint, "{shader: Blended, _Color: '#00ff00'}"}, places);
    shoot();

    for (const Vec3 place : places) {
        EXPECT_EQ(colorAt(place + Vec3(-0.25f, 0, 0)), kRed) << place.x << ", " << place.y;
        const Rgba blended = colorAt(place + Vec3(0.25f, 0, 0));
        // Blending with full alpha may still round, so green is allowed to fall a little short,
        // but red from another figure's section must not show.
        EXPECT_TRUE(blended.r == 0 && blended.g > 240) << place.x << ", " << place.y;
        EXPECT_EQ(colorAt(place + Vec3(0, 0.5f, 0)), kNothing) << place.x << ", " << place.y;
    }
}

TEST_F(GraphicsTest, ALightMapGivesTheAmbientLightAndLetsTheSunIn) {
    Material& floor = addSunlitFloor().require<Renderer>().material();
    // The map is a single texel, so the floor has one stored value everywhere. The colour adds
    // ambient light and the alpha lets the sun in: from nothing to 70 grey brightens the floor,
    // and raising the alpha to 255 brightens it again.
    const auto brightnessUnder = [&](Rgba stored) {
        floor.set("_LightMap", Texture::fromPixels(Bitmap({1, 1}, stored)));
        shoot();
        return brightnessAt(kZero);
    };
    const int dark = brightnessUnder({0, 0, 0, 0});
    const int shade = brightnessUnder({70, 70, 70, 0});

    EXPECT_LT(dark + 50, shade);
    EXPECT_LT(shade + 50, brightnessUnder({70, 70, 70, 255}));
}

TEST_F(GraphicsTest, FiguresShadeTheGroundAwayFromTheSunButNotAFloorFarBelow) {
    addSunlitFloor();
    SceneObject& figure = addShape("Cube", "{}", "position: [0, 1.5, 0]");
    shoot();
    const int lit = brightnessAt({-1.5f, 0, 0});
    EXPECT_LT(brightnessAt({1.5f, 0, 0}), lit - 30);

    // Both places lie on one slanting line to the point at x = 1.5: 1.5 up and 1.5 across before,
    // 4.5 up and 4.5 across now. The sun's direction is the same, so the height is what keeps the
    // shade off the floor.
    figure.setPosition({-3, 4.5f, 0});
    shoot();
    EXPECT_NEAR(brightnessAt({1.5f, 0, 0}), lit, 3);
}

TEST_F(GraphicsTest, APointLightReachesOnlyAsFarAsItsRangeAndNotTheCheapShader) {
    Material& floor = addSunlitFloor("{_Color: '#606060'}").require<Renderer>().material();
    build("{position: [2, 0.5, 0], components: [Light: {range: 3, intensity: 8}]}");
    shoot();
    const int unlit = brightnessAt({-2, 0, 0});
    EXPECT_GT(brightnessAt({2, 0, 0}), unlit + 40);

    // With this shader the spot beneath the lamp must be as bright as one that the lamp never
    // reached.
    floor.setShader("Mobile/Diffuse");
    shoot();
    EXPECT_NEAR(brightnessAt({2, 0, 0}), unlit, 2);
}

// Where a surface's groups of triangles lie partly beyond its point lights' reach, those are drawn without the
// lights, in a draw of their own; the picture must be the one that lighting all of them gives.
TEST_F(GraphicsTest, APointLightOnPartOfASurfaceLightsItAsIfAllOfItTookTheLight) {
    camera.object().setPosition({0, 6, -6});
    camera.object().lookAt(kZero);
    build("{name: Sun, rotation: [45, 90, 0], components: [Light: {type: Directional, intensity: 2}]}");
    addGriddedFloor(24, 0.5f, {2, 0, 0});

    shoot();
    // The floor is 24 * 0.5 = 12 wide around x = 2, so this point lies on it, but far more than 2
    // from the lamp placed below.
    const Vec3 far{-3, 0, -2};
    const Rgba unlit = colorAt(far);
    const int draws = Graphics::drawn().drawCalls;
    build("{position: [3, 0.5, 2], components: [Light: {range: 2, intensity: 8}]}");
    shoot();
    // Kept as a copy, since the next shoot replaces the picture.
    const Bitmap partly = picture;
    EXPECT_GT(brightnessAt({3, 0, 2}), brightnessAt({-3, 0, 2}) + 40);
    EXPECT_EQ(colorAt(far), unlit);
    EXPECT_EQ(Graphics::drawn().drawCalls, draws + 1) << "the part beyond the light is drawn on its own";

    // A black light that reaches the whole floor adds nothing, but has every group drawn with the lights.
    build("{position: [0, 3, 0], components: [Light: {range: 40, intensity: 8, color: '#000000'}]}");
    shoot();
    EXPECT_EQ(Graphics::drawn().drawCalls, draws);
    EXPECT_TRUE(picture.pixels == partly.pixels);
}

// Surfaces are drawn in two parts for their point lights, the nearest first, only while the frame's draws stay within
// the most that a frame makes, counting the blended things drawn after them; the others are lit whole, to the same
// pixels.
TEST_F(GraphicsTest, PointLightsSplitSurfacesOnlyAsFarAsTheFramesDrawsAllow) {
    const Vec3 eye = lookDownOnLampedFloors();
    // Spots that lie over one another, each of a look of its own: one draw each.
    constexpr std::string_view kLooks[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff", "#ff00ff"};
    struct Case {
        int floors;
        int spots;
    };
    // Forty floors leave room to split them all. With 150 floors and six spots, splitting them all
    // would pass the most draws, so the count has to stop there exactly, with the spots included.
    for (const Case& scene : {Case{40, 0}, Case{150, std::ssize(kLooks)}}) {
        SCOPED_TRACE(scene.floors);
        std::vector<SceneObject*> placed;
        for (int spot = 0; spot < scene.spots; ++spot) {
            // The spots stand on the line from the eye to the origin, from 0.7 down to 0.45 of the
            // way out, and so cover one another on the screen.
            const Vec3 place = eye * (0.7f - 0.05f * static_cast<float>(spot));
            placed.push_back(&build(fmt::format(
                "{{position: [{}, {}, {}], components: [ParticleSystem: {{materials: [{{shader: Blended, _Color: "
                "'{}'}}], burst: 1, lifetime: 10, startSize: 1.2, startSpeed: 0}}]}}",
                place.x, place.y, place.z, kLooks[spot])));
        }
        const int floors = scene.floors;
        addLampedFloors(floors, placed);
        // Black and reaching everything, it has every floor lit whole, in one draw each.
        SceneObject& whole =
            build("{position: [0, 5, 0], components: [Light: {range: 60, intensity: 8, color: '#000000'}]}");
        shoot();
        shoot();
        const int unsplit = Graphics::drawn().drawCalls;
        const Bitmap lit = picture;
        ASSERT_LT(unsplit, Graphics::kMostDraws);
        whole.destroyNow();
        // The frame before tells how many draws follow the world's.
        shoot();
        shoot();

        // Splitting a floor makes two draws of one, so a frame with room for it grows by one draw
        // per floor.
        EXPECT_EQ(Graphics::drawn().drawCalls, std::min(unsplit + floors, Graphics::kMostDraws));
        EXPECT_TRUE(picture.pixels == lit.pixels);
        // The next case is built in the same scene, so what this one placed has to go first.
        for (SceneObject* object : placed) object->destroyNow();
    }
}

// The first frame has no frame before it to tell how many draws follow the world's: it splits no surface, and the
// next one splits as far as the draws allow.
TEST_F(GraphicsTest, TheFirstFrameSplitsNoSurfaceForItsPointLights) {
    lookDownOnLampedFloors();
    constexpr int kFloors = 150;
    std::vector<SceneObject*> placed;
    addLampedFloors(kFloors, placed);

    shoot();
    const int first = Graphics::drawn().drawCalls;
    const Bitmap unsplit = picture;
    // The scene has not changed, so the rise to the full number of draws comes from knowing the
    // frame before.
    shoot();

    EXPECT_LT(first, Graphics::kMostDraws);
    EXPECT_EQ(Graphics::drawn().drawCalls, Graphics::kMostDraws);
    EXPECT_TRUE(picture.pixels == unsplit.pixels);
}

// Only the world's view, drawn once the frame's other draws are known, splits its surfaces for their point lights:
// were the held weapon's solids, drawn before the world's, or a picture's split, a frame near the most draws would
// pass it.
TEST_F(GraphicsTest, OnlyTheWorldsViewSplitsSurfacesForTheirPointLights) {
    lookDownOnLampedFloors();
    camera.cullingMask = ~LayerMask::of(31);
    for (const std::string_view other :
         {"{order: 1, clear: Depth, cullingMask: [31]}", "{order: -1, clear: Color, cullingMask: [31]}"}) {
        SCOPED_TRACE(other);
        // The first camera's mask leaves layer 31 out and this one's takes in nothing else, so the
        // lamped floors moved to that layer below are seen by this camera alone.
        std::vector<SceneObject*> placed{&build(fmt::format("components: [Camera: {}]", other), &camera.object())};
        auto& seen = placed.front()->require<Camera>();
        // The camera with order -1 draws before the world and into a texture, as a picture within
        // the scene would; the one with order 1 draws onto the screen.
        if (seen.clear == Camera::Clear::Color) seen.target = Texture::target({64, 64});
        addLampedFloors(6, placed);
        for (SceneObject* object : placed) object->setLayer(31);
        SceneObject& whole =
            build("{position: [0, 5, 0], components: [Light: {range: 60, intensity: 8, color: '#000000'}]}");
        shoot();
        shoot();
        // The world's own, one draw each: below the floors, beyond their lights.
        constexpr int kNearlyAll = Graphics::kMostDraws - 2;
        // Fills the frame with plain floors until two draws are left. Splitting the six lamped
        // floors would take six more, so a view that split them wrongly would pass the limit.
        for (int floor = Graphics::drawn().drawCalls; floor < kNearlyAll; ++floor) {
            const int row = floor / 10;
            const int column = floor % 10;
            const Vec3 place(static_cast<float>(column) * 0.5f - 2.5f, -1, static_cast<float>(row) * 0.5f - 5);
            placed.push_back(&addGriddedFloor(1, 0.4f, place));
        }
        shoot();
        shoot();
        const int unsplit = Graphics::drawn().drawCalls;
        ASSERT_GE(unsplit, kNearlyAll);
        ASSERT_LE(unsplit, Graphics::kMostDraws);
        const Bitmap lit = picture;
        whole.destroyNow();

        shoot();
        shoot();
        EXPECT_LE(Graphics::drawn().drawCalls, Graphics::kMostDraws);
        EXPECT_TRUE(picture.pixels == lit.pixels);
        for (SceneObject* object : placed) object->destroyNow();
    }
}

/// An engine that ran before this test's and chose the lowest quality, as a phone's settings may.
struct EarlierEngineAtLowQuality {
    EarlierEngineAtLowQuality() {
        // The engine ends with this constructor, after the settings were changed, so whatever
        // remains of them would meet the next engine.
        const Engine earlier({});
        Graphics::setQualityLevel(0);
        Graphics::setMultisampling(8);
    }
};

// Bases are constructed in the order they are named, so the earlier engine has come and gone
// before PictureTest sets up its own.
class GraphicsAfterAnotherEngine : public EarlierEngineAtLowQuality, public GraphicsTest {};

TEST_F(GraphicsAfterAnotherEngine, DrawsAsANewProgramDoes) {
    EXPECT_EQ(Graphics::multisampling(), 0);
    addSunlitFloor("{_Color: '#606060'}");
    build("{position: [2, 0.5, 0], components: [Light: {range: 3, intensity: 8}]}");
    shoot();
    EXPECT_GT(brightnessAt({2, 0, 0}), brightnessAt({-2, 0, 0}) + 40) << "point lights are drawn";
}

TEST_F(GraphicsTest, ProbesBlendAndLeaveOutBuriedOnes) {
    // Three probes of six texels each, at x = 0, 2 and 4. The first is red and sees the sun. The
    // second is black with an alpha of 0 in its first texel alone: it takes part, without sun. The
    // third is green with an alpha of 0 throughout and must be left out.
    Bitmap stored({18, 1}, {0, 0, 0, 255});
    std::fill_n(stored.pixels.begin(), 6, Rgba{255, 0, 0, 255});
    stored.at(6, 0).a = 0;
    std::fill_n(stored.pixels.begin() + 12, 6, Rgba{0, 255, 0, 0});
    const ProbeGrid& grid = SceneObject::create("Probes").add<ProbeGrid>([&](ProbeGrid& probes) {
        probes.image = Texture::fromPixels(stored);
        probes.spacing = Vec3(2);
        probes.counts = {3, 1, 1};
    });

    // Halfway between the first two probes, red is half of the 4 that a full texel stands for, and
    // the sun half visible. A point far outside takes the nearest probe whole, hence 4 in the last
    // check.
    EXPECT_NEAR(grid.sample({1, 0, 0}).faces[2].r, 2, 0.01f);
    EXPECT_NEAR(grid.sample({1, 0, 0}).sunVisibility, 0.5f, 0.01f);
    EXPECT_NEAR(grid.sample({3.5f, 0, 0}).faces[2].g, 0, 0.01f);
    EXPECT_NEAR(grid.sample({-50, 9, 9}).faces[2].r, 4, 0.01f);
}

TEST_F(GraphicsTest, WaterMirrorsWhatStandsAboveItAndNotWhatLiesBelow) {
    camera.object().setPosition({0, 1, -8});
    SceneObject& water = instantiate("Prefab/Common/Water");
    addShape("Quad", kRedPaint, "position: [-2, 1.5, 0], scale: 3");
    water.child("Surface").require<Renderer>().material().setColor(kBlack);
    addShape("Quad", kGreenPaint, "position: [0, -1.5, -4], scale: 3");
    water.child("Surface").setPosition(kZero);
    water.require<PlanarReflection>().setEnabled(true);
    shoot();

    // Both points lie at the same height on opposite sides. The red quad stands above the water on
    // the left only, so the difference in red is its mirror image.
    EXPECT_GT(colorAt({-2, -1, 0}).r, colorAt({2, -1, 0}).r + 40);
    EXPECT_LT(colorAt({0, -1, 0}).g, 60);
}

TEST_F(GraphicsTest, AHighlightShowsAnOutlineThroughAWall) {
    addShape("Quad", kGreenPaint, "position: [0, 0, -1], scale: 3");
    addShape("Cube", "{}").add<Highlight>();
    shoot();

    // The wall has no red in it and hides the cube, so red pixels can come from the outline alone.
    // The middle stays green, which shows that the cube is not filled in.
    EXPECT_GT(std::ranges::count_if(picture.pixels, [](Rgba pixel) { return pixel.r > 100; }), 40);
    EXPECT_GT(colorAt(kZero).g, 200);
}

TEST_F(GraphicsTest, EachWayOfSofteningEdgesSoftensThem) {
    // Turned by 20 degrees, its edges cut across pixels, which would show partial red if they were
    // softened. The count of 0 before any softening makes the later counts mean something.
    addShape("Quad", kRedPaint, "rotation: [0, 0, 20], scale: 2");
    shoot();
    ASSERT_EQ(partlyRedPixels(), 0);

    const auto expectSoft = [this](const char* way) {
        shoot();
        EXPECT_GT(partlyRedPixels(), 40) << way;
        EXPECT_GT(colorAt(kZero).r, 240) << way;
    };
    Graphics::setMultisampling(8);
    expectSoft("multisampling");
    // Each way is switched off before the next is tried, so that none passes thanks to the one
    // before it.
    Graphics::setMultisampling(0);

    Screen::setRenderSize({160, 90});
    expectSoft("a lower render size");
    // The picture is drawn small and enlarged, which softens the edges, but it must still come out
    // at the size of the screen.
    EXPECT_EQ(picture.size, Screen::size());
    Screen::setRenderSize(Screen::size());

    auto& effects = camera.object().add<ScreenEffects>();
    expectSoft("screen effects");
    effects.setEnabled(false);

    camera.object().add<MotionBlur>();
    // The blur comes from the change of view since the frame before. The second shoot without a
    // further turn must therefore be sharp again.
    camera.object().setEulerAngles({0, 3, 0});
    expectSoft("motion blur");
    shoot();
    EXPECT_EQ(partlyRedPixels(), 0) << "the view is still again";
}

TEST_F(GraphicsTest, MotionBlurOverAStillViewDrawsWhatItsTapsWouldAtRest) {
    addShape("Quad", kRedPaint, "rotation: [0, 0, 20], scale: 2");
    camera.object().add<ScreenEffects>();
    camera.object().add<MotionBlur>();
    shoot();
    // The second frame has an equal view before it, so the picture kept is one at rest.
    shoot();
    const Bitmap still = picture;
    // Turned, so that the blur reads its taps, but by so little that they stay on their pixels.
    camera.object().setEulerAngles({0, 1e-6f, 0});
    shoot();

    ASSERT_GT(partlyRedPixels(), 40) << "the edge is smoothed";
    for (std::size_t i = 0; i < still.pixels.size(); ++i) {
        const Rgba a = still.pixels[i], b = picture.pixels[i];
        ASSERT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 2) << i;
    }
}

TEST_F(GraphicsTest, NoTwoQualityLevelsDrawTheSame) {
    addSunlitFloor("{_Glossiness: 0.6}");
    addShape("Cube", "{}", "position: [0, 1, 0], rotation: [20, 30, 0]");
    // Empty at first, so the lowest level passes whatever it draws; from then on each level is
    // compared with the one just below it.
    std::vector<Rgba> before;
    for (int level = 0; level < Graphics::kQualityLevels; ++level) {
        Graphics::setQualityLevel(level);
        shoot();
        EXPECT_TRUE(picture.pixels != before) << level;
        before = picture.pixels;
    }
}

// Draws a rectangle as two triangles, with the texture's corner (0, 0) at the upper left. The
// default clip is wider than the screen that these cases use and so cuts nothing off.
void paint(const TexturePtr& texture, Rect area, Rgba tint, Rect clip = {0, 0, 999, 999}) {
    const Painter::Vertex corners[] = {{area.min(), {0, 0}, tint},
                                       {{area.max().x, area.y}, {1, 0}, tint},
                                       {area.max(), {1, 1}, tint},
                                       {{area.x, area.max().y}, {0, 1}, tint}};
    const std::uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    Painter::draw(texture, corners, triangles, clip);
}

TEST_F(GraphicsTest, AFarPictureFileShowsTheAverageOfItsTexels) {
    // Columns of black and white a texel wide: any level of detail below the largest is an even grey.
    Bitmap stripes({64, 64});
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) stripes.at(x, y) = x % 2 ? Rgba{255, 255, 255} : Rgba{0, 0, 0};
    }
    const ScratchFolder folder;
    stripes.savePng(folder.path() / "Stripes.png");
    const TexturePtr file = Texture::fromFile(folder.path() / "Stripes.png");
    SceneObject& near = addShape("Quad", "{shader: Unlit}", "position: [-1, 0, 0], scale: 1.5");
    SceneObject& far = addShape("Quad", "{shader: Unlit}", "position: [12, 0, 60], scale: 3");
    near.require<Renderer>().material().values.mainTexture = file;
    far.require<Renderer>().material().values.mainTexture = file;
    shoot();

    // A set is sorted, so its first and last entries are the darkest and the brightest of the nine
    // pixels, wherever the columns happen to fall.
    std::set<int> nearShades;
    const glm::ivec2 middle(camera.worldToScreen({-1, 0, 0}));
    for (int x = middle.x - 4; x <= middle.x + 4; ++x) nearShades.insert(picture.at(x, middle.y).r);
    EXPECT_LT(*nearShades.begin(), 64) << "near, the columns show";
    EXPECT_GT(*nearShades.rbegin(), 192);
    const glm::ivec2 distant(camera.worldToScreen({12, 0, 60}));
    for (const glm::ivec2 offset : {glm::ivec2(0, 0), glm::ivec2(1, 0), glm::ivec2(-1, 1), glm::ivec2(0, -1)}) {
        const Rgba shade = picture.at(distant.x + offset.x, distant.y + offset.y);
        EXPECT_NEAR(shade.r, 128, 12) << "far away, they blend";
        // The stripes are free of colour, and averaging must not bring any in.
        EXPECT_EQ(shade.r, shade.b);
    }
}

TEST_F(GraphicsTest, ThePainterClipsBlendsAndShowsChangedAndDrawnTextures) {
    addShape("Quad", kGreenPaint, "position: [0, 2, 0], scale: [9, 2, 1]");
    const TexturePtr photo = Texture::target({32, 32});
    camera.drawOnceInto(photo);
    const TexturePtr atlas = Texture::fromPixels(Bitmap({1, 2}, kGreen));
    const TexturePtr letters = Texture::coverage({1, 2});
    // Two frames are needed: the letters are written after the first one ends, so the second shows
    // whether a texture that was already drawn takes on the change.
    for (int frame = 0; frame < 2; ++frame) {
        Graphics::beginFrame();
        paint(nullptr, {0, 100, 40, 40}, {255, 0, 0, 128}, {0, 100, 20, 20});
        paint(atlas, {50, 100, 40, 40}, {});
        paint(photo, {100, 100, 40, 40}, {});
        paint(letters, {150, 100, 40, 40}, {0, 0, 255, 255});
        Graphics::endFrame();
        // Fills the lower of the two texels, so the upper half of the rectangle stays transparent
        // and the lower half takes the tint.
        letters->writeCoverage(0, 1, {1, 1}, std::array<std::uint8_t, 1>{255});
    }
    picture = Graphics::lastFrame();

    EXPECT_NEAR(picture.at(10, 110).r, 128, 1);
    // The rectangle reaches down to y = 140, but its clip ends at 120.
    EXPECT_EQ(picture.at(10, 130), kNothing);
    EXPECT_EQ(picture.at(70, 103), kGreen);
    EXPECT_EQ(picture.at(120, 106), kGreen);
    EXPECT_EQ(picture.at(120, 134), kNothing);
    EXPECT_EQ(picture.at(170, 103), kNothing) << "a coverage texture is transparent until written";
    EXPECT_EQ(picture.at(170, 137), (Rgba{0, 0, 255})) << "and white where it is";
}

// Drawings of one texture are drawn together, even with others between them, but never over a drawing that came after
// them and shares a pixel with them.
TEST_F(GraphicsTest, ThePainterJoinsDrawingsOnlyAcrossOthersThatTheyDoNotTouch) {
    const TexturePtr white = Texture::fromPixels(Bitmap({1, 1}, Rgba{255, 255, 255}));
    const Rect clip{0, 0, 100, 100};
    Graphics::beginFrame();
    Graphics::endFrame();
    // What a frame costs with nothing painted, to be taken off the count below.
    const int alone = Graphics::drawn().drawCalls;

    Graphics::beginFrame();
    paint(nullptr, {0, 0, 20, 20}, kRed, clip);
    paint(white, {10, 10, 20, 20}, {0, 255, 0, 128}, clip);
    paint(nullptr, {40, 0, 20, 20}, kRed, clip);
    // Shares the pixels from 20 to 30 with the green one, so it cannot be moved ahead of it to
    // join the reds. That leaves three draws: the reds together, the green and the blue.
    paint(nullptr, {20, 20, 20, 20}, {0, 0, 255}, clip);
    paint(nullptr, {150, 10, 20, 20}, kRed, clip);
    Graphics::endFrame();
    picture = Graphics::lastFrame();

    EXPECT_EQ(Graphics::drawn().drawCalls, alone + 3)
        << "the second red joins the first; the one outside its clip goes";
    EXPECT_EQ(picture.at(50, 10), kRed);
    EXPECT_NEAR(picture.at(15, 15).r, 128, 2) << "the green lies over the red";
    EXPECT_NEAR(picture.at(15, 15).g, 128, 2);
    EXPECT_EQ(picture.at(25, 25), (Rgba{0, 0, 255})) << "and under the blue";
    EXPECT_EQ(picture.at(155, 15), kNothing);
}

// A picture file is read from its largest level where it is drawn larger than it is, and from its levels of detail
// where it is drawn smaller.
TEST_F(GraphicsTest, ThePainterShowsAPictureFileSharpWhenEnlargedAndEvenWhenShrunk) {
    Bitmap checks({16, 16});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) checks.at(x, y) = (x + y) % 2 ? Rgba{} : Rgba{0, 0, 0, 255};
    }
    const ScratchFolder folder;
    checks.savePng(folder.path() / "Checks.png");
    const TexturePtr file = Texture::fromFile(folder.path() / "Checks.png");
    Graphics::beginFrame();
    // Ten pixels to a texel, so (4, 4) is inside the black texel and (14, 4) inside the white one
    // next to it; blurring between them would spoil both bounds.
    paint(file, {0, 0, 160, 160}, Rgba{});
    // Sixteen texels fall on three pixels. Picking single texels would give black or white, and an
    // average gives a grey near 128.
    paint(file, {200, 100, 3, 3}, Rgba{});
    Graphics::endFrame();
    picture = Graphics::lastFrame();

    EXPECT_LT(picture.at(4, 4).r, 40);
    EXPECT_GT(picture.at(14, 4).r, 215);
    for (int y = 100; y < 103; ++y) {
        for (int x = 200; x < 203; ++x) EXPECT_NEAR(picture.at(x, y).r, 128, 12) << x << ", " << y;
    }
}

}  // namespace
}  // namespace qv
