/*
 * Plays the fire and flashbang effects through simulated seconds and checks what they have done by
 * given moments. The fire tests light a prefab on a flat ground, count the flames among the
 * world's root objects and let recording victims collect the damage. The flashbang tests put the
 * effect on the camera and read pixels or watch a handle. Handles matter throughout, as they turn
 * false when their object is gone, which is how the end of an effect is seen.
 */
#include "engine/core/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/FireMove.h"
#include "game/battle/FlashbangEffect.h"
#include "game/foundation/Main.h"
#include "kit/damage/Damageable.h"
#include "kit/events/KitEvents.h"
#include "tests/support/PictureTest.h"

namespace qv {
namespace {

class Victim : public Damageable {
public:
    // Records the hit and does not call the base class, so a victim loses no health here and goes
    // on collecting hits.
    void Damage(const qx_DamageInfo& hit) override { hits.push_back(hit); }

    std::vector<qx_DamageInfo> hits;
};

class FireMoveTest : public EngineTest {
protected:
    // The box is 1 high and centred at -0.5, so the ground's surface lies at height 0, just below
    // the point where the fire is lit.
    FireMoveTest() { build("{position: [0, -0.5, 0], components: [BoxCollider: {size: [40, 1, 40], static: true}]}"); }

    SceneObject& ignite() { return instantiate("Prefab/Effect/IncendiaryEffect", {0, 0.05f, 0}, kNoRotation); }

    Victim& addVictim(float x) {
        return build(fmt::format("{{position: [{}, 2, 0], components: [SphereCollider: {{radius: 0.3}}]}}", x))
            .add<Victim>();
    }

    static std::vector<SceneObject*> flames() {
        // Flames are root objects and not children of the fire, so they are picked out of the
        // world's roots by name.
        std::vector<SceneObject*> found = World::roots();
        std::erase_if(found, [](const SceneObject* object) { return !object->name().starts_with("Flame"); });
        return found;
    }
};

TEST_F(FireMoveTest, SpreadsOverOpenGroundThenDiesDownFromTheRimAndIsGone) {
    Main::platform = PlatformType::Mobile;
    const Handle<SceneObject> fire = ignite();
    stepSeconds(1.5f);
    const std::vector<SceneObject*> lit = flames();
    ASSERT_EQ(lit.size(), 380u);
    EXPECT_NEAR(glm::length(lit.back()->position()), 10, 0.4f);
    EXPECT_FALSE(lit.front()->child("Smoke").active());

    // Now 7.4 seconds after lighting: the last flame, out at the rim, has stopped emitting while
    // the first still burns.
    stepSeconds(5.9f);
    EXPECT_TRUE(lit.front()->getInChildren<ParticleSystem>()->emitting());
    EXPECT_FALSE(lit.back()->getInChildren<ParticleSystem>()->emitting());

    stepSeconds(6);
    EXPECT_FALSE(fire);
    EXPECT_THAT(flames(), testing::IsEmpty());
}

TEST_F(FireMoveTest, AnAttackLaysOutAFreshSetOfSpokesAtOnce) {
    Main::platform = PlatformType::Mobile;
    const Handle<SceneObject> fire = ignite();
    stepSeconds(1.5f);
    const std::size_t first = flames().size();
    FireMove& move = fire->require<FireMove>();
    move.attack(move.level);
    stepSeconds(1.5f);
    // Twice the count shows that the second attack adds its flames while those of the first are
    // still there.
    EXPECT_EQ(flames().size(), 2 * first);
}

TEST_F(FireMoveTest, GoesOnOverSeamsAndStepsInTheGroundWithAllItsFlames) {
    // Slabs a little higher than the ground they lie on, as a level's floor is laid: a ring of them round the fire
    // and a strip that every spoke crosses.
    const char* const slabs[] = {
        {"{position: [0, -0.47, 0], components: [BoxCollider: {size: [7, 1, 7], static: true}]}"},
        {"{position: [3.5, -0.3, 0], components: [BoxCollider: {size: [2, 1, 40], static: true}]}"},
        {"{position: [0, -0.45, 2], components: [BoxCollider: {size: [40, 1, 1.3], static: true}]}"},
    };
    // The slabs' tops lie 0.03, 0.2 and 0.05 above the ground: the first is centred at -0.47 with
    // half a height of 0.5.
    for (const char* slab : slabs) {
        SceneObject& floor = build(slab);
        const Handle<SceneObject> fire = ignite();
        stepSeconds(1.5f);
        EXPECT_EQ(flames().size(), 380u) << slab;
        // Lets this fire burn out, or its flames would be counted with those of the next slab.
        stepSeconds(12);
        floor.destroy();
        step();
    }
}

TEST_F(FireMoveTest, ClimbsAWallAndBurnsThroughItWithinFiveMetres) {
    // The wall fills x from 2.5 to 2.9, between the fire and the near victim at 4. The other
    // victim, at -6 on the open side, is beyond five metres.
    build("{position: [2.7, 10, 0], components: [BoxCollider: {size: [0.4, 20, 40], static: true}]}");
    const Victim& near = addVictim(4);
    const Victim& far = addVictim(-6);
    SceneObject& thrower = SceneObject::create("Thrower");
    ObjectEvents::SetSource.send(ignite(), &thrower);
    step();
    EXPECT_EQ(near.hits.size(), 1u);
    stepSeconds(9);

    EXPECT_EQ(near.hits.size(), 16u);
    EXPECT_EQ(near.hits.back().OriginalSource.get(), &thrower);
    EXPECT_EQ(near.hits.back().Type, DamageType::Explosion);
    EXPECT_THAT(far.hits, testing::IsEmpty());
    EXPECT_TRUE(std::ranges::none_of(flames(), [](const SceneObject* flame) { return flame->position().x > 2.7f; }));
    // The wall's near face looks towards negative x, so a flame whose up vector points that way
    // stands on the wall and not on the ground.
    EXPECT_TRUE(std::ranges::any_of(flames(), [](const SceneObject* flame) { return flame->up().x < -0.99f; }));
}

using FlashbangEffectTest = PictureTest;

TEST_F(FlashbangEffectTest, BlindsForEightSecondsThenFadesAFrozenPicture) {
    SceneObject& sign = addShape("Quad", "{shader: Unlit, _Color: '#ff0000'}", "position: [0, 1, 0]");
    const Handle<FlashbangEffect> effect = camera.object().add<FlashbangEffect>();
    effect->play(true, nullptr);
    stepSeconds(7.9f);
    shoot();
    EXPECT_EQ(brightnessAt(kUp), 255);

    stepSeconds(0.2f);
    shoot();
    // With the sign gone, any red seen later can only come from the picture taken before.
    sign.destroy();
    stepSeconds(6.8f);
    shoot();
    // At 14.9 seconds 0.31 of the red is left, which fits a fade from 8 to 18 seconds: (18 - 14.9)
    // / 10 = 0.31.
    EXPECT_NEAR(colorAt(kUp).r, 0.31f * 255, 5);
    EXPECT_EQ(colorAt(-kUp).r, 0);

    stepSeconds(2.9f);
    EXPECT_TRUE(effect);
    stepSeconds(0.3f);
    EXPECT_FALSE(effect);
}

TEST_F(FlashbangEffectTest, OnlyDazzlesForFiveSecondsAndNeedsNoDrawing) {
    const Handle<FlashbangEffect> effect = camera.object().add<FlashbangEffect>();
    effect->play(false, nullptr);
    // No picture is taken in this test, so the effect has to end by time alone.
    stepSeconds(4.9f);
    EXPECT_TRUE(effect);
    stepSeconds(0.2f);
    EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace qv
