/*
 * Lets two bots fight in a walled yard and judges them by what can be counted from outside: shots
 * fired, reloads, positions and hits on the body. Tests with bots put up their walls first, then
 * fill the navigation area, then add the bots, and from there on only step the engine. Their guns
 * fire a bullet that counts its hits in a static and does no harm, so a fight can go on as long as
 * the test needs.
 */
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavArea.h"
#include "kit/bots/Bullet.h"
#include "kit/bots/GunScript.h"
#include "kit/bots/Senses.h"
#include "kit/events/qx_Layer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Solids.h"
#include "tests/support/StandIns.h"

namespace qv {

/// Counts what bots' bullets strike, and hurts nobody.
class CountedBullet : public Vireon::Bullet {
public:
    // Static because bullets are made from a prefab and the tests hold no instance of them. The
    // value outlives a test, so where the exact number matters it is set to zero or compared with
    // an earlier reading.
    static inline int bodyHits = 0;

protected:
    void ApplyDamage(const RayHit& hit) override {
        // In a bot, only the Chest child is on this layer; the root with its capsule is on
        // IgnoreBullets. Hits on walls are not counted.
        if (hit.object().layer() == qx_Layer::CPU) ++bodyHits;
    }
};

QV_COMPONENT(CountedBullet, Vireon::Bullet) {}

namespace {

constexpr float kHalfArena = 20;
constexpr float kWallHeight = 4;

/// A walled yard with one bot of each team, 16 m apart and facing each other.
class BotFightTest : public EngineTest {
protected:
    BotFightTest() {
        writeContent("Prefab/CountedBullet.yaml", "components: [CountedBullet]");
        writeContent("Model/Nobody.glb", test::emptyModel());
        writeContent("Animation/Still.yaml", test::kStillGraph);
        addWall({0, -0.5f, 0}, {2 * kHalfArena, 1, 2 * kHalfArena});
        // Each pass adds one wall across x and one across z, so two passes close the yard. The
        // walls are 0.4 thick and centred at 20, which leaves their inner faces at 19.8.
        for (const float side : {-1.f, 1.f}) {
            addWall({side * kHalfArena, kWallHeight / 2, 0}, {0.4f, kWallHeight, 2 * kHalfArena});
            addWall({0, kWallHeight / 2, side * kHalfArena}, {2 * kHalfArena, kWallHeight, 0.4f});
        }
    }

    static void addWall(Vec3 center, Vec3 size) {
        test::addMeshBlock(center, size).object().setLayer(qx_Layer::Building);
    }

    // A yaw of 0 faces along +z and 180 faces back along -z. The Chest box reaches from 1.0 to 1.5
    // m above the feet, which matters for walls that bots are meant to shoot over.
    Vireon::GunScript& addBot(int team, Vec3 position, float yaw) {
        SceneObject& bot = build(fmt::format(R"(
layer: IgnoreBullets
position: [{}, {}, {}]
rotation: [0, {}, 0]
components:
  - CapsuleCollider: {{center: [0, 0.9, 0], radius: 0.32, height: 1.8}}
  - NavAgent: {{turnSpeed: 0, acceleration: 16, looksAhead: true}}
  - Animator: {{graph: Animation/Still, clips: Model/Nobody}}
  - Combatant: {{myTeamID: {}}}
  - Vitality
  - Body
  - GunScript: {{weaponObject: Weapon, bullet: Prefab/CountedBullet}}
  - Brain
children:
  - {{name: Weapon, position: [0.2, 1.4, 0.4], children: [{{name: Muzzle, position: [0, 0, 0.3]}}]}}
  - {{name: Chest, layer: CPU, position: [0, 1.25, 0], components: [BoxCollider: {{size: [0.5, 0.5, 0.3]}}]}}
)",
                                             position.x, position.y, position.z, yaw, team));
        return bot.require<Vireon::GunScript>();
    }

    // Call it once the walls stand and before bots are added, so that the area is made with the
    // walls in place and the bots find it ready.
    void fillNavigation() {
        SceneObject::create("Area").add<NavArea>();
        step();
    }
};

TEST_F(BotFightTest, BotsOfTwoTeamsThatSeeEachOtherFireAfterAMomentInBurstsAndReload) {
    fillNavigation();
    Vireon::GunScript& blue = addBot(1, {0, 0, -8}, 0);
    Vireon::GunScript& red = addBot(2, {0, 0, 8}, 180);

    // At 60 steps a second this is a third of a second, in which neither bot may fire yet.
    step(20);
    EXPECT_EQ(blue.shotsFired() + red.shotsFired(), 0) << "no reaction time";
    ASSERT_TRUE(stepUntil([&] { return blue.shotsFired() > 0 && red.shotsFired() > 0; }, 3));

    // Fired without a pause, a magazine of 30 would last 3.3 s; in bursts it lasts longer. The reload takes 2.2 s.
    const double firstShot = Time::now();
    // The count rests at 30 during the reload, so waiting for exactly 30 catches the moment the
    // magazine runs empty.
    ASSERT_TRUE(stepUntil([&] { return blue.shotsFired() == 30; }, 12));
    // The clock starts when both bots have fired, which may be after blue's first round, so the
    // time measured is at most that of blue's whole magazine.
    EXPECT_GT(Time::now() - firstShot, 4.5);
    EXPECT_TRUE(blue.reloading());
    // Two seconds stay within the reload of 2.2 s, so no further shot may come; the next wait then
    // covers the rest of it.
    stepSeconds(2);
    EXPECT_EQ(blue.shotsFired(), 30);
    EXPECT_TRUE(stepUntil([&] { return blue.shotsFired() > 30; }, 3));

    const int shots = blue.shotsFired() + red.shotsFired();
    // The division drops the remainder: after 65 shots the bound is 8, so at least 9 must hit.
    EXPECT_GT(CountedBullet::bodyHits, shots / 8) << "at 16 m the aim settles on the body";
}

TEST_F(BotFightTest, BotsStepFromSideToSideWhileTheyFight) {
    fillNavigation();
    Vireon::GunScript& blue = addBot(1, {0, 0, -8}, 0);
    addBot(2, {0, 0, 8}, 180);
    ASSERT_TRUE(stepUntil([&] { return blue.shotsFired() > 0; }, 3));

    // Here x holds the least and y the greatest position so far. Starting from the infinities, the
    // first frame sets both.
    Vec2 sideways{kInfinity, -kInfinity};
    const int shotsBefore = blue.shotsFired();
    for (int frame = 0; frame < 6 * 60; ++frame) {
        step();
        // The bots face each other along z, so a sidestep shows in x.
        const float x = blue.object().position().x;
        sideways = {std::min(sideways.x, x), std::max(sideways.y, x)};
    }
    EXPECT_GT(sideways.y - sideways.x, 2) << "a standing target is an easy one";
    EXPECT_GT(blue.shotsFired(), shotsBefore + 10) << "and it keeps firing on the move";
}

TEST_F(BotFightTest, ABotsAimSettlesWhileItHoldsItsTarget) {
    // Each bot is penned in by a knee-high rail, so it cannot step aside, only shoot.
    for (const float z : {-12.f, 12.f}) {
        for (const float side : {-1.f, 1.f}) {
            // The rails are centred 1.2 m out and 0.3 thick, so their outer faces lie at 1.35, and
            // a length of 2.7 closes the corners. At 0.6 m high they stay below the chest box,
            // which starts at 1.0.
            addWall({side * 1.2f, 0.3f, z}, {0.3f, 0.6f, 2.7f});
            addWall({0, 0.3f, z + side * 1.2f}, {2.7f, 0.6f, 0.3f});
        }
    }
    fillNavigation();
    Vireon::GunScript& blue = addBot(1, {0, 0, -12}, 0);
    addBot(2, {0, 0, 12}, 180);

    // Gives a number of hits, not a fraction. The counter is shared, so red's hits during blue's
    // rounds count too.
    const auto hitShare = [&](int shots) {
        const int hitsBefore = CountedBullet::bodyHits;
        const int shotsBefore = blue.shotsFired();
        EXPECT_TRUE(stepUntil([&] { return blue.shotsFired() >= shotsBefore + shots; }, 20));
        // Gives the last bullets time to land before the hits are read.
        stepSeconds(0.3f);
        return static_cast<float>(CountedBullet::bodyHits - hitsBefore);
    };
    const float first = hitShare(8);
    stepSeconds(3);
    const float settled = hitShare(8);
    EXPECT_GT(settled, first);
}

// The walls reach from 2 to 14 m on either side and leave a gap of 4 m in front of blue. At 1.4 m
// high they cover a head at 1.1 m but not a line of sight at 1.6 m.
TEST_F(BotFightTest, ABotTakesCoverToReload) {
    // Low walls on both sides of the blue bot, which a crouching bot can hide behind.
    for (const float side : {-1.f, 1.f}) addWall({side * 8, 0.7f, -6}, {12, 1.4f, 0.6f});
    fillNavigation();
    Vireon::GunScript& blue = addBot(1, {0, 0, -8}, 0);
    const Vireon::GunScript& red = addBot(2, {0, 0, 8}, 180);
    // Cover is drawn by chance, so it may take a second reload to find some.
    bool hidden = false;
    for (int reload = 0; reload < 2 && !hidden; ++reload) {
        ASSERT_TRUE(stepUntil([&] { return blue.reloading(); }, 15));
        // Cover has to be reached while this reload lasts; when it ends without cover, the outer
        // loop waits for the next one.
        while (blue.reloading() && !hidden) {
            step();
            const Vec3 crouchedHead = blue.object().position() + kUp * 1.1f;
            // Looks from red's standing eye height to where blue's head would be if it crouched
            // here, whatever blue's posture is at that moment.
            hidden = !Vireon::isInPlainSight(red.object().position() + kUp * 1.6f, crouchedHead);
        }
    }
    EXPECT_TRUE(hidden);
}

TEST_F(BotFightTest, AWallHidesBotsFromEachOther) {
    // This wall spans the whole yard, so there is no way round it and no line of sight past it.
    addWall({0, kWallHeight / 2, 0}, {2 * kHalfArena, kWallHeight, 0.4f});
    fillNavigation();
    Vireon::GunScript& blue = addBot(1, {0, 0, -8}, 0);
    Vireon::GunScript& red = addBot(2, {0, 0, 8}, 180);

    stepSeconds(30);
    EXPECT_EQ(blue.shotsFired() + red.shotsFired(), 0);
}

TEST_F(BotFightTest, ABulletStopsAtTheFirstWallInItsWay) {
    SceneObject& target = build("{layer: CPU, position: [0, 1.2, 10], components: [BoxCollider: {size: [1, 1, 1]}]}");
    // The open run comes first and shows that the bullet does reach the target, so a count of 0 in
    // the second run is the wall's doing.
    for (const bool walled : {false, true}) {
        SCOPED_TRACE(walled);
        SceneObject* wall = walled ? &test::addMeshBlock({0, 1, 5}, {4, 4, 0.2f}).object() : nullptr;
        CountedBullet::bodyHits = 0;
        instantiate("Prefab/CountedBullet", {0, 1.2f, 0}, kNoRotation);
        stepSeconds(1);
        EXPECT_EQ(CountedBullet::bodyHits, walled ? 0 : 1);
        if (wall) wall->destroyNow();
    }
    target.destroyNow();
}

TEST_F(BotFightTest, BotsFindEachOtherRoundAWallByTheWayThrough) {
    // The wall is 34 m long and centred at x = -3, so it runs from -20 to 14 and leaves a passage
    // at the right-hand end. Both bots start at x = -12, far from it.
    addWall({-3, kWallHeight / 2, 0}, {2 * kHalfArena - 6, kWallHeight, 0.4f});
    fillNavigation();
    Vireon::GunScript& blue = addBot(1, {-12, 0, -8}, 0);
    Vireon::GunScript& red = addBot(2, {-12, 0, 8}, 180);

    EXPECT_TRUE(stepUntil([&] { return blue.shotsFired() > 0 && red.shotsFired() > 0; }, 60));
}

}  // namespace
}  // namespace qv
