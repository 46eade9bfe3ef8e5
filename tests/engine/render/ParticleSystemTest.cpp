/*
 * Particle systems are built here from short scene descriptions, advanced in time or drawn into a
 * picture, and then judged by particle counts, bounds, pixel colours or the number of draw calls.
 * Objects made in a test stay in its world until destroyed, so tests that loop over cases clear up
 * after each one. Draw counts are compared with a count taken earlier in the same test, which
 * leaves out whatever else the scene draws.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/render/Decal.h"
#include "engine/render/MeshEmitter.h"
#include "tests/support/PictureTest.h"

namespace qv {
namespace {

class ParticleSystemTest : public PictureTest {
protected:
    ParticleSystem& addSystem(std::string_view fields) {
        // The doubled braces are fmt's escapes for literal ones. The fields land in the same map
        // as the materials, so they must be comma-separated pairs without braces of their own.
        return build(fmt::format("components: [ParticleSystem: {{materials: [{{shader: Additive}}], {}}}]", fields))
            .require<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, EmitsAndDiesOutWithoutAGraphicsDeviceOrTheGamesRandomNumbers) {
    // A copy taken before anything is emitted: it gives the same bits as the game's generator at
    // the end only if emission never drew from that one.
    Random untouched = rng();
    ParticleSystem& system = addSystem("burst: 5, rate: 10, lifetime: 2, maxParticles: 20, spread: 90");
    stepSeconds(1.05f);
    // The burst of 5 and 1.05 s at 10 a second make 15.5, of which whole particles count. By 1.9 s
    // it would be 24, but maxParticles holds it at 20; none has reached its lifetime of 2 s yet.
    EXPECT_EQ(system.particleCount(), 15);
    stepSeconds(0.85f);
    EXPECT_EQ(system.particleCount(), 20);
    system.stop();
    stepSeconds(2);

    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_EQ(Window::contextId(), 0);
    EXPECT_EQ(rng().bits(), untouched.bits());
}

TEST_F(ParticleSystemTest, AParticleFliesForwardAndFalls) {
    addSystem("burst: 1, lifetime: 2, startSize: 0.4, startSpeed: 2, acceleration: [0, -2, 0]")
        .object()
        .setEulerAngles({0, 90, 0});
    stepSeconds(1);
    shoot();

    // The turn by 90 degrees points forward along x. After 1 s the particle is at x = 2 * 1 and y
    // = -2 * 1 / 2 = -1, and at 0.4 across it does not reach up to y = 0.
    EXPECT_GT(brightnessAt({2, -1, 0}), 200);
    EXPECT_EQ(brightnessAt({2, 0, 0}), 0);
}

TEST_F(ParticleSystemTest, ManySystemsOfOneLookAreOneDraw) {
    addSystem("burst: 3");
    shoot();
    const int draws = Graphics::drawn().drawCalls;
    for (int i = 0; i < 30; ++i) addSystem("burst: 3");
    shoot();

    EXPECT_EQ(Graphics::drawn().drawCalls, draws);
}

// Looks that alternate from far to near are drawn together where the order cannot show: where they cover none of
// the same pixels, or where all of them add their light.
TEST_F(ParticleSystemTest, LooksThatTheOrderCannotShowAreDrawnTogether) {
    const auto addSpot = [this](std::string_view shader, std::string_view color, Vec3 place) {
        build(
            fmt::format("{{position: [{}, {}, {}], components: [ParticleSystem: {{materials: [{{shader: {}, _Color: "
                        "'{}'}}], burst: 1, lifetime: 10, startSize: 1.2, startSpeed: 0}}]}}",
                        place.x, place.y, place.z, shader, color));
    };
    struct Case {
        std::string_view shader;
        float across;  // how far the middle spot lies to the side of the two of the other look
        int draws;
    };
    // Spots 1.2 wide and 2 apart do not overlap, so both red ones share a draw: 2. In one place,
    // blending needs red, green, red in turn: 3. Added light sums the same in any order: 2.
    for (const Case& spots : {Case{"Blended", 2, 2}, Case{"Blended", 0, 3}, Case{"Additive", 0, 2}}) {
        SCOPED_TRACE(fmt::format("{} {}", spots.shader, spots.across));
        shoot();
        const int before = Graphics::drawn().drawCalls;
        addSpot(spots.shader, "#ff0000", {-1, 0, 2});
        addSpot(spots.shader, "#00ff00", {-1 + spots.across, 0, 1});
        addSpot(spots.shader, "#ff0000", {-1, 0, 0});
        step();
        shoot();
        EXPECT_EQ(Graphics::drawn().drawCalls, before + spots.draws);
        // The nearest spot lies over the middle one.
        const Rgba nearest = colorAt({-1, 0, 0});
        // Added light leaves red and green both in the sum, so only blending can tell which spot
        // is on top.
        if (spots.shader == "Blended") {
            EXPECT_GT(nearest.r, nearest.g);
        }
        // Spots left over would count in the next case's starting draws and could share a draw
        // with its own.
        for (ParticleSystem* system : World::findComponents<ParticleSystem>()) system->object().destroyNow();
    }
}

TEST_F(ParticleSystemTest, ABoundEffectEmitsFromTheMesh) {
    SceneObject& plank = addShape("Quad", "{}", "position: [3, 0, 0], scale: [1, 4, 1]");
    ParticleSystem& system = addSystem("burst: 100, startSize: 0.01");
    system.object().add<MeshEmitter>().bind(plank);
    step();

    // The plank spans x from 2.5 to 3.5 and y from -2 to 2. Random points seldom hit the corners
    // exactly, hence the tolerance.
    EXPECT_LT(glm::distance(system.bounds().min, Vec3(2.5f, -2, 0)), 0.4f);
    EXPECT_LT(glm::distance(system.bounds().max, Vec3(3.5f, 2, 0)), 0.4f);
}

TEST_F(ParticleSystemTest, TheOldestHolesMakeRoomForNewOnes) {
    const Handle<SceneObject> first = instantiate("Prefab/Effect/HoleWood");
    for (int i = 0; i < 200; ++i) instantiate("Prefab/Effect/HoleWood");
    step();

    EXPECT_FALSE(first);
    EXPECT_EQ(World::findComponents<Decal>().size(), 64u);
}

TEST_F(ParticleSystemTest, EveryEffectShowsSomething) {
    addShape("Quad", "{shader: Unlit, _Color: '#406080'}", "position: [0, 0, 0.001], scale: 30");
    build("{rotation: [0, 180, 0], components: [Light: {type: Directional}]}");
    shoot();
    // Taken with backdrop and light already in place, so a later difference comes from the effect.
    const Bitmap empty = picture;
    for (const std::string& path : content::list("Prefab/Effect", ".yaml")) {
        if (path.find("/Piece/") != std::string::npos) continue;
        const Handle<SceneObject> effect = instantiate(path, {0, -0.5f, -0.5f}, fromEuler({0, 160, 0}));
        ParticleSystem::playAll(*effect);
        // Ends at the first changed picture, or when the effect has destroyed itself and its
        // handle turns false.
        for (int frame = 0; frame < 60 && effect; ++frame) {
            effect->setPosition(effect->position() + kUp * 0.03f);
            shoot();
            if (picture.pixels != empty.pixels) break;
        }
        EXPECT_TRUE(picture.pixels != empty.pixels) << path;
        if (effect) effect->destroyNow();
    }
}

}  // namespace
}  // namespace qv
