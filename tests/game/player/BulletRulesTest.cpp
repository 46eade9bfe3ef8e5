/*
 * Fires real bullets, rockets and blasts at small built scenes and checks who is hurt, by how
 * much, and what else the hit causes. A shot or blast is built, told who sent it, and then
 * resolved by stepping the world, so its source must be set before that step. The targets mostly
 * carry a handler that records hits in one list shared by all its instances, which has to be
 * emptied between shots. The battle controller, the platform and the online flag are global too,
 * and are put back after use.
 */
#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/Main.h"
#include "game/match/qx_MPRemotePlayer.h"
#include "game/player/qx_Bullet.h"
#include "game/player/qx_DamageHandler.h"
#include "game/player/qx_Explosion.h"
#include "kit/bots/Combatant.h"
#include "kit/bots/Vitality.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "tests/support/EngineTest.h"

namespace qv {

/// Keeps what reaches it instead of taking it.
class NotedHandler : public qx_DamageHandler {
public:
    // One hit as the handler received it: the amount after the shot's own factors, and whether it
    // was marked as a headshot when it arrived.
    struct Taken {
        float amount;
        bool headshot;
    };
    // Static, so a test can read the hits without holding the handler, even after the body that
    // took them has been destroyed.
    static inline std::vector<Taken> taken;

    // The base class is not called, so a recorded hit takes no health and the target stands
    // through any amount. The headshot flag is read here because it belongs to the handler and not
    // to the hit.
    void Damage(const qx_DamageInfo& hit) override { taken.push_back({hit.Damage.value(), isHeadshot}); }
};

QV_COMPONENT(NotedHandler, qx_DamageHandler) {}

namespace {

/// Shots along +z from the origin at a target that stands at z = 5, from a shooter on the local player's side.
class BulletRulesTest : public EngineTest {
protected:
    // The list outlives a test, so hits left by an earlier one are dropped first.
    BulletRulesTest() { NotedHandler::taken.clear(); }

    // Done here rather than at the end of a test, so that a failed assertion that leaves the test
    // early cannot leave the next one a stale controller.
    ~BulletRulesTest() override { SceneController::instance = nullptr; }

    // Cuts the damage to whole tenths before the shot carries it, so 2.37 leaves as 2.3. The
    // single step is enough for the bullet to reach the target at z = 5.
    void fire(float height, float damage = 1) {
        SceneObject& shot =
            build(fmt::format("{{position: [0, {}, 0], components: [qx_Bullet: {{showsImpacts: false}}]}}", height));
        shot.require<qx_Bullet>().SetSource(&shooter, Tenths(damage), 1);
        step();
    }

    // The extra components are pasted straight behind the handler, so a non-empty text must begin
    // with a comma.
    SceneObject& target(std::string_view collider, std::string_view more = "") {
        return build(fmt::format("{{position: [0, 0, 5], components: [{}, NotedHandler{}]}}", collider, more));
    }

    // On the local player's layer and on team 1; tests change the layer to make the same shooter
    // somebody else.
    SceneObject& shooter = build("{layer: LocalPlayer, components: [Combatant: {myTeamID: 1}]}");
};

TEST_F(BulletRulesTest, AShotNearTheTopOfABodyIsAHeadshotJudgedByTheLastKnownHeight) {
    struct Case {
        const char* collider;
        float height;
        bool headshot;
    };
    // The order of the rows matters. The third and the last are the same ball struck at the same
    // height, and differ only in the body that was hit before them.
    const Case cases[] = {
        // 1.6 up a body 1.8 high lies within 0.3 of its top, 1.4 up does not.
        {"CapsuleCollider: {center: [0, 0.9, 0], radius: 0.3, height: 1.8}", 1.6f, true},
        {"CapsuleCollider: {center: [0, 0.9, 0], radius: 0.3, height: 1.8}", 1.4f, false},
        // A ball has no height of its own: after a body 1.8 high it is judged by that, after one 1 high by this.
        {"SphereCollider: {center: [0, 0.5, 0], radius: 0.5}", 0.6f, false},
        {"CapsuleCollider: {center: [0, 0.5, 0], radius: 0.3, height: 1}", 0.2f, false},
        {"SphereCollider: {center: [0, 0.5, 0], radius: 0.5}", 0.6f, true},
    };
    for (const auto& [collider, height, headshot] : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", collider, height));
        SceneObject& body = target(collider);
        step();
        // The list is emptied after the body's first step, so the count below covers this shot
        // alone.
        NotedHandler::taken.clear();
        fire(height, 2.37f);
        ASSERT_EQ(NotedHandler::taken.size(), 1u);
        EXPECT_EQ(NotedHandler::taken[0].headshot, headshot);
        // The cut comes before the headshot's factor of three: 2.37 becomes 2.3 and then 6.9.
        // Tripling first would give 7.11, and so 7.1.
        EXPECT_FLOAT_EQ(NotedHandler::taken[0].amount, headshot ? 6.9f : 2.3f) << "in whole tenths";
        // The old body has to be gone before the next row, or it would stand in the way of the
        // next shot.
        body.destroyNow();
        step();
    }
}

// The shooter is on team 1, so the bot of team 1 keeps its 10 health and the bot of team 2 falls
// to 7. The shot strikes the hit box on the child, while the health that must change sits on the
// parent.
TEST_F(BulletRulesTest, BotsOfOneSideAreNotHurtByEachOtherNorByThePlayerOnIt) {
    for (const int botTeam : {1, 2}) {
        SceneObject& bot = build(fmt::format(
            "{{position: [0, 0, 5], components: [Combatant: {{myTeamID: {}}}, Vitality: {{health: 10}}], children: "
            "[{{layer: CPU, components: [BoxCollider: {{center: [0, 1, 0], size: [1, 2, 1]}}, HitBox]}}]}}",
            botTeam));
        step();
        fire(1, 3);
        EXPECT_FLOAT_EQ(bot.require<Vireon::Vitality>().health.value(), botTeam == 1 ? 10 : 7) << botTeam;
        bot.destroyNow();
        step();
    }
}

// Being hurt and being counted are separate: all four rows record a hit, but only a local
// shooter's hit on team 2 or on team 0, which stands for no team, raises the counter.
TEST_F(BulletRulesTest, OnlyThePlayersHitsOnPlayersOfAnotherTeamOrOfNoneAreCounted) {
    SceneObject& battle = SceneObject::create("Battle");
    battle.setActive(false);
    SceneController::instance = &battle.add<SceneController>();
    SceneController::instance->teamNumber = 1;
    struct Case {
        int targetTeam;
        bool localShooter;
        bool counted;
    };
    for (const auto& [targetTeam, localShooter, counted] :
         {Case{2, true, true}, Case{0, true, true}, Case{1, true, false}, Case{2, false, false}}) {
        SCOPED_TRACE(fmt::format("team {} local {}", targetTeam, localShooter));
        // The layer alone decides here whether the shot is the local player's; the shooter's team
        // stays 1.
        shooter.setLayer(localShooter ? qx_Layer::LocalPlayer : qx_Layer::Default);
        SceneObject& player = target("CapsuleCollider: {center: [0, 0.9, 0], radius: 0.3, height: 1.8}",
                                     ", qx_PlayerEventHandler, qx_MPRemotePlayer: {enabled: false}");
        player.require<qx_MPNetworkPlayer>().TeamNumber = targetTeam;
        step();
        // The counter belongs to a shared object and keeps its value from row to row, so only the
        // difference is checked.
        const int before = BattleMgr::getInstance().hits;
        fire(1);
        EXPECT_EQ(BattleMgr::getInstance().hits - before, counted ? 1 : 0);
        EXPECT_EQ(NotedHandler::taken.size(), 1u) << "hurt in every case";
        NotedHandler::taken.clear();
        player.destroyNow();
        step();
    }
}

/// A blast of radius 4 and damage 10 at the origin, thrown by someone of a given side, and a body 2 away from it.
/// A phone spares itself the marks and pushes of every shot but the player's own; a desktop shows them all. The hit
/// itself counts everywhere.
TEST_F(BulletRulesTest, OnAPhoneOnlyThePlayersOwnShotsMarkWhatTheyStrikeAndPushIt) {
    // Marks are found by name among the root objects, since the test has no handle on what a
    // bullet leaves behind.
    const auto marks = [] {
        return std::ranges::count_if(World::roots(),
                                     [](const SceneObject* root) { return root->name().starts_with("Impact"); });
    };
    struct Case {
        PlatformType platform;
        const char* shooterLayer;
        bool marked;
    };
    // Kept so that the platform can be restored below; it is global and would otherwise carry over
    // into later tests.
    const PlatformType platform = Main::platform;
    for (const auto& [where, layer, marked] :
         {Case{PlatformType::Mobile, "LocalPlayer", true}, Case{PlatformType::Mobile, "CPU", false},
          Case{PlatformType::PC, "CPU", true}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(where) << " " << layer);
        Main::platform = where;
        NotedHandler::taken.clear();
        // Without gravity the crate rests until something pushes it, so any speed after the step
        // comes from the bullet.
        SceneObject& crate = target("BoxCollider: {size: [1, 2, 1]}, RigidBody: {mass: 1, gravity: false}");
        SceneObject& from = build(fmt::format("{{layer: {}}}", layer));
        // Built here and not through fire(), which turns impacts off and gives the bullet no
        // force.
        SceneObject& shot = build("{position: [0, 1, 0], components: [qx_Bullet: {force: 10}]}");
        shot.require<qx_Bullet>().SetSource(&from, Tenths(1), 1);
        // Marks from an earlier row may still lie about, so the test looks for an increase.
        const long before = marks();
        step();
        EXPECT_EQ(marks() > before, marked);
        EXPECT_EQ(glm::length(crate.require<RigidBody>().velocity()) > 0, marked);
        EXPECT_EQ(NotedHandler::taken.size(), 1u);
        crate.destroyNow();
        from.destroyNow();
        step();
    }
    Main::platform = platform;
}

/// A rocket goes off at the first thing in its way; only the local player's own rockets pass through the local
/// player, as his shots do.
TEST_F(BulletRulesTest, AnotherPlayersRocketStrikesTheLocalPlayerWhomHisOwnPassesThrough) {
    // The near faces give the expected places: this box is 1 deep around z = 5, so it is met at
    // 4.5, and the wall around z = 12 is met at 11.5.
    build("{layer: LocalPlayer, position: [0, 1, 5], components: [BoxCollider: {size: [1, 2, 1], static: true}]}");
    build("{position: [0, 1, 12], components: [BoxCollider: {size: [4, 4, 1], static: true}]}");
    struct Case {
        const char* thrower;
        float blastAt;
    };
    for (const auto& [layer, blastAt] : {Case{"RemotePlayer", 4.5f}, Case{"LocalPlayer", 11.5f}}) {
        SCOPED_TRACE(layer);
        SceneObject& thrower = build(fmt::format("{{layer: {}, position: [0, 1, -1]}}", layer));
        SceneObject& rocket = instantiate("Prefab/Model/Player/Rocket", {0, 1, 0}, kNoRotation);
        ObjectEvents::SetSource.send(rocket, &thrower);
        // At 30 a second the wall is reached in about 0.4 s, well within the second that is
        // stepped.
        rocket.require<RigidBody>().setVelocity({0, 0, 30});
        stepSeconds(1);
        const SceneObject* blast = World::find("MissileExplosion(Clone)");
        ASSERT_TRUE(blast);
        EXPECT_NEAR(blast->position().z, blastAt, 0.35f);
        // A blast left standing would be found by name in the next row instead of the new one.
        const_cast<SceneObject*>(blast)->destroyNow();
        thrower.destroyNow();
        step();
    }
}

// Sets up a battle whose local player is on team 1 and measures a blast of radius 4 and damage 10
// on a body 2 away. Half the radius leaves half the damage, 5, which is the share the expected
// amounts are multiples of.
class BlastRulesTest : public EngineTest {
protected:
    BlastRulesTest() {
        NotedHandler::taken.clear();
        battle.setActive(false);
        SceneController::instance = &battle.add<SceneController>();
        SceneController::instance->targetScript =
            build("{components: [TargetScript: {myTeamID: 1}]}").get<Vireon::TargetScript>();
    }

    ~BlastRulesTest() override {
        SceneController::instance = nullptr;
        qx_Gameplay::IsMultiplayer = false;
    }

    // Returns the hits that one blast deals to a body on the given layer. The thrower stands at z
    // = -9, beyond the radius, so only the body can be struck. Everything made is destroyed before
    // returning, so calls do not affect each other.
    std::vector<NotedHandler::Taken> explode(std::string_view name, int layer, int throwerTeam) {
        NotedHandler::taken.clear();
        SceneObject& body = build(fmt::format(
            "{{layer: {}, position: [0, 0, 2], components: [SphereCollider: {{radius: 0.5}}, NotedHandler]}}", layer));
        SceneObject& thrower =
            build(fmt::format("{{position: [0, 0, -9], components: [TargetScript: {{myTeamID: {}}}]}}", throwerTeam));
        SceneObject& blast =
            build(fmt::format("{{name: \"{}\", components: [qx_Explosion: {{Radius: 4, Damage: 10}}]}}", name));
        // Must come before the step, in which the blast goes off and asks whose it is.
        blast.require<qx_Explosion>().setOriginalSource(&thrower);
        step();
        for (SceneObject* made : {&body, &thrower, &blast}) made->destroyNow();
        step();
        return NotedHandler::taken;
    }

    SceneObject& battle = SceneObject::create("Battle");
};

// The object's name picks the factor: the share of 5 becomes 50 for the rocket's blast and 25 for
// one of another name.
TEST_F(BlastRulesTest, MonstersTakeTenTimesARocketsShareAndFiveTimesAnyOtherBlasts) {
    for (const auto& [name, amount] : {std::pair{"MissileExplosion(Clone)", 50.f}, std::pair{"Grenade", 25.f}}) {
        const auto taken = explode(name, qx_Layer::Monster, 2);
        ASSERT_EQ(taken.size(), 1u) << name;
        EXPECT_FLOAT_EQ(taken[0].amount, amount) << name;
    }
}

TEST_F(BlastRulesTest, OfflineThePlayersOwnSidesBlastsSpareHimButOnlineTheyDoNot) {
    struct Case {
        bool online;
        int throwerTeam;
        bool hurt;
    };
    for (const auto& [online, throwerTeam, hurt] : {Case{false, 1, false}, Case{false, 2, true}, Case{true, 1, true}}) {
        // Global; the fixture's destructor sets it back to offline.
        qx_Gameplay::IsMultiplayer = online;
        const auto taken = explode("Grenade", qx_Layer::LocalPlayer, throwerTeam);
        EXPECT_EQ(taken.size(), hurt ? 1u : 0u) << online << ' ' << throwerTeam;
        // A failed size check does not end the test, so the empty list is ruled out before its
        // first entry is read.
        if (hurt && !taken.empty()) {
            EXPECT_FLOAT_EQ(taken[0].amount, 5);
        }
    }
}

}  // namespace
}  // namespace qv
