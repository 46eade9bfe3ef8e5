#include "engine/animation/Animator.h"
#include "engine/core/Template.h"
#include "engine/navigation/NavArea.h"
#include "engine/render/MeshEmitter.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/creatures/Monster.h"
#include "game/creatures/MonsterDamageHandler.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/player/qx_FPController.h"
#include "game/player/qx_PlayerDamageHandler.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// One monster at the middle of a wide floor, facing +z, and the player somewhere on it. The AI is stepped by hand,
/// so that neither of them moves between a placing and a decision.
class MonsterTest : public EngineTest {
protected:
    MonsterTest() {
        PlayerDataMgr& data = PlayerDataMgr::getInstance();
        data.playerDataVo = std::make_unique<PlayerDataVo>();
        data.settingVo = std::make_unique<SettingVo>();
        data.settingVo->difficulty = DifficultyLevel::Normal;
        BattleMgr::getInstance().reset();

        build(
            "{layer: Ground, position: [0, -0.5, 0], components: [BoxCollider: {size: [120, 1, 120], static: true}]}");
        // A block that monsters cannot climb, out of the way of the rest.
        build("{layer: Building, position: [40, 2, -40], components: [BoxCollider: {size: [3, 4, 3], static: true}]}");
        SceneObject::create("Area").add<NavArea>();
        battle.hero = player.require<qx_FPController>();
        step();
        // Past the player's spawn protection.
        stepSeconds(3.5f);
    }

    /// The monster stands still again at the middle, facing +z, in this state of mind.
    void setUp(int state, Vec3 playersPlace) {
        monster.runStop();
        monster.object().setPose(kZero, kNoRotation);
        monster.aiFms->changeStatus(state, true);
        player.setPosition(playersPlace);
    }
    int decide() {
        monster.aiFms->update();
        return monster.aiFms->currentState();
    }
    float playersHealth() const { return player.require<qx_PlayerDamageHandler>().CurrentHealth().value(); }

    SceneController& battle = build("components: [SceneController: {enabled: false}]").require<SceneController>();
    SceneObject& player = build(R"(
name: Hero
layer: LocalPlayer
position: [0, 0, 50]
components: [qx_PlayerEventHandler, qx_PlayerDamageHandler, qx_FPController: {enabled: false}]
)");
    Monster& monster = build(R"(
layer: Monster
components:
  - CapsuleCollider: {center: [0, 0.9, 0], radius: 0.3, height: 1.8}
  - NavAgent
  - Monster: {damage: 1, atkRange: 3, damegePlusRange: 1}
  - MonsterDamageHandler
)")
                           .require<Monster>();
};

TEST_F(MonsterTest, NoticesOnlyAPlayerWithinItsSightAheadOfIt) {
    struct Case {
        Vec3 player;
        int state;
    };
    for (const auto [place, state] : {
             Case{{0, 0, 10}, AIStateType::AI_MONSTER_CHASE}, Case{{0, 0, -10}, AIStateType::AI_MONSTER_IDLE},
             Case{{8, 0, 3}, AIStateType::AI_MONSTER_CHASE},   // 70 degrees to the right
             Case{{-8, 0, -2}, AIStateType::AI_MONSTER_IDLE},  // 104 degrees to the left
             Case{{0, 0, 26}, AIStateType::AI_MONSTER_IDLE},   // beyond the chase distance
         }) {
        SCOPED_TRACE(testing::Message() << place.x << ", " << place.z);
        setUp(AIStateType::AI_MONSTER_IDLE, place);
        EXPECT_EQ(decide(), state);
    }
}

TEST_F(MonsterTest, AChaseGoesOnTenBeyondTheChaseDistanceAndStopsShortOfADeadPlayer) {
    struct Case {
        float distance;
        bool dead;
        int state;
    };
    for (const auto [distance, dead, state] : {
             Case{34, false, AIStateType::AI_MONSTER_CHASE},
             Case{36, false, AIStateType::AI_MONSTER_IDLE},
             Case{2, true, AIStateType::AI_MONSTER_CHASE},
             Case{2, false, AIStateType::AI_MONSTER_ATTACK},
         }) {
        SCOPED_TRACE(distance);
        auto& hub = player.require<qx_PlayerEventHandler>();
        if (dead)
            hub.Dead.forceStart();
        else
            hub.Dead.forceStop();
        setUp(AIStateType::AI_MONSTER_CHASE, {0, 0, distance});
        EXPECT_EQ(decide(), state);
        if (distance < monster.atkRange) {
            EXPECT_TRUE(monster.isFindRoadOver()) << "it stops where it is";
        }
    }
}

/// The blow lands when it does, on whoever is then within reach ahead of the monster.
TEST_F(MonsterTest, ABlowLandsOnAPlayerAheadWithinItsReachAndTheExtraReach) {
    struct Case {
        Vec3 player;
        bool hit;
    };
    for (const auto [place, hit] : {
             Case{{0, 0, 2.5f}, true},
             Case{{0, 0, 3.8f}, true},  // a step back out of the attack range
             Case{{0, 0, 4.3f}, false},
             Case{{2, 0, 2}, true},
             Case{{3, 0, 0}, false},  // beside it
             Case{{0, 0, -2}, false},
         }) {
        SCOPED_TRACE(testing::Message() << place.x << ", " << place.z);
        setUp(AIStateType::AI_MONSTER_IDLE, place);
        const float before = playersHealth();
        monster.onHit();
        EXPECT_FLOAT_EQ(before - playersHealth(), hit ? 1 : 0);
    }
}

/// A hit from behind, once the monster has got over it, sets it on the player's trail, if he is near enough.
TEST_F(MonsterTest, AnIdleMonsterThatIsHitChasesThePlayerOnceItHasFlinched) {
    SceneObject& blast = build("{active: false, components: [qx_Explosion]}");
    for (const auto& [behind, chases] : {std::pair{15.f, true}, std::pair{50.f, false}}) {
        SCOPED_TRACE(behind);
        Monster& walker = instantiate("Prefab/Model/Monster/Walker", {20, 0, 0}, kNoRotation).require<Monster>();
        step();
        walker.object().setRotation(kNoRotation);
        player.setPosition({20, 0, -behind});
        walker.monsterDamageHandler->Damage({1, &blast, DamageType::Explosion});
        ASSERT_EQ(walker.fms->currentState(), CharacterStateType::HIT);
        EXPECT_TRUE(stepUntil([&] { return walker.fms->currentState() != CharacterStateType::HIT; }, 3));
        EXPECT_EQ(walker.aiFms->currentState(), chases ? AIStateType::AI_MONSTER_CHASE : AIStateType::AI_MONSTER_IDLE);
        walker.object().destroyNow();
    }
}

TEST_F(MonsterTest, EachRageShoutMakesItATenthStrongerAndHealthier) {
    monster.monsterDamageHandler->setMaxHealth(10);
    monster.monsterDamageHandler->setCurrentHealth(10);
    monster.rageShout(AnimationType::Shout, player);
    EXPECT_EQ(monster.monsterDamageHandler->CurrentHealth(), Tenths(11));
    monster.rageShout(AnimationType::Shout, player);
    EXPECT_FLOAT_EQ(monster.damage, 1.21f);
    EXPECT_EQ(monster.monsterDamageHandler->CurrentHealth(), Tenths(12.1));
}

/// Flames cover a burning monster's body where the device can afford them: a desktop above the lowest quality, a phone
/// only at the highest.
TEST_F(MonsterTest, BurnsWithFlamesOnEachBodyPartWhereTheDeviceAffordsThem) {
    const PlatformType platform = Main::platform;
    const struct {
        PlatformType platform;
        QualityLevel quality;
        bool flames;
    } cases[] = {{PlatformType::PC, QualityLevel::Low, true},
                 {PlatformType::PC, QualityLevel::VeryLow, false},
                 {PlatformType::Mobile, QualityLevel::Medium, false},
                 {PlatformType::Mobile, QualityLevel::High, true}};
    for (const auto& device : cases) {
        SCOPED_TRACE(static_cast<int>(device.quality));
        Main::platform = device.platform;
        PlayerDataMgr::getInstance().settingVo->graphicsQuality = device.quality;
        SceneObject& walker = instantiate("Prefab/Model/Monster/Walker", {20, 0, 0}, kNoRotation);
        step();
        auto& burning = walker.require<Monster>();
        ASSERT_FALSE(burning.meshRenderers.empty());
        burning.addFireEffect();
        burning.addFireEffect();
        const std::size_t flames = walker.getAllInChildren<MeshEmitter>().size();
        EXPECT_EQ(flames, device.flames ? burning.meshRenderers.size() : 0) << "one fire to each body part, once";
        walker.destroyNow();
    }
    Main::platform = platform;
}

/// Below the player it stands at rest, instead of starting and ending a run at each decision, and it sets off again
/// as soon as he comes down.
TEST_F(MonsterTest, AMonsterThatCannotGetNearerWaitsAtRestUntilThePlayerComesDown) {
    player.setPosition({40, 4, -40});
    Monster& walker = instantiate("Prefab/Model/Monster/Walker", {40, 0, -50}, kNoRotation).require<Monster>();
    step();
    walker.aiFms->changeStatus(AIStateType::AI_MONSTER_CHASE);
    ASSERT_TRUE(stepUntil([&] { return walker.object().position().z > -43; }, 5)) << "it comes to the block";
    stepSeconds(1);

    const Vec3 below = walker.object().position();
    int changes = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const int body = walker.fms->currentState();
        const int gait = walker.animator->integer(AnimationType::PARAMETERS_MOVESUBTYPE);
        step();
        if (walker.fms->currentState() != body) ++changes;
        if (walker.animator->integer(AnimationType::PARAMETERS_MOVESUBTYPE) != gait) ++changes;
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(walker.fms->currentState(), CharacterStateType::IDLE);
    EXPECT_EQ(walker.aiFms->currentState(), AIStateType::AI_MONSTER_CHASE);
    EXPECT_LT(glm::distance(walker.object().position(), below), 0.05f);

    player.setPosition({46, 0, -40});
    EXPECT_TRUE(stepUntil([&] { return walker.aiFms->currentState() == AIStateType::AI_MONSTER_ATTACK; }, 5));
}

/// Within reach it strikes once for each blow that it plays, a shout among them now and then, and it gives up the
/// attack at its next decision once the player has died or stepped out of reach.
TEST_F(MonsterTest, InReachItStrikesOncePerBlowUntilThePlayerDiesOrStepsAway) {
    // The bare monster has no figure to play a blow with.
    monster.object().destroyNow();
    Monster& walker = instantiate("Prefab/Model/Monster/Walker", {20, 0, 0}, kNoRotation).require<Monster>();
    walker.isRageShout = true;
    step();
    auto& hub = player.require<qx_PlayerEventHandler>();
    const auto attackFrom = [&](Vec3 place) {
        walker.object().setPose({20, 0, 0}, kNoRotation);
        player.setPosition(place);
        walker.aiFms->changeStatus(AIStateType::AI_MONSTER_ATTACK, true);
        ASSERT_EQ(walker.fms->currentState(), CharacterStateType::ATTACK);
    };

    attackFrom({20, 0, 1.2f});
    std::vector<double> starts;
    int shouts = 0;
    bool acting = false;
    int landed = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        step();
        if (playersHealth() < 10) ++landed;
        const bool now = walker.animator->isInState(walker.atkAction);
        if (now && !acting) {
            starts.push_back(Time::now());
            if (walker.atkAction == AnimationType::Shout) ++shouts;
        }
        acting = now;
        player.require<qx_PlayerDamageHandler>().setCurrentHealth(10);
    }
    ASSERT_GT(starts.size(), 30u);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GT(starts[i] - starts[i - 1], 0.5) << i;
    EXPECT_GT(shouts, 0);
    EXPECT_LT(shouts, static_cast<int>(starts.size()) / 3);
    // The last blow may still be in the air.
    const int blows = static_cast<int>(starts.size()) - shouts;
    EXPECT_LE(landed, blows);
    EXPECT_GE(landed, blows - 1);

    hub.Dead.forceStart();
    EXPECT_TRUE(stepUntil([&] { return walker.aiFms->currentState() == AIStateType::AI_MONSTER_IDLE; }, 3));
    hub.Dead.forceStop();

    attackFrom({20, 0, 6});
    EXPECT_TRUE(stepUntil([&] { return walker.aiFms->currentState() == AIStateType::AI_MONSTER_CHASE; }, 3));
}

}  // namespace
}  // namespace qv
