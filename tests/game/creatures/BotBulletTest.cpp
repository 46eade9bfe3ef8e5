/*
 * Fires single bullets at a player and at a bot and measures the health each one costs. The
 * fixture builds both targets once; shoot() then adds a shooter, spawns the bullet prefab in front
 * of the target, lets time run and returns the difference between two readings of health(). The
 * rows of the table share these two targets, so only differences in health are compared.
 */
#include "engine/core/Template.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/player/qx_PlayerDamageHandler.h"
#include "kit/bots/Bullet.h"
#include "kit/bots/Vitality.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// The player of team 1 and a bot of team 2 whose chest takes double damage, each with a shooter of either team 5 m in
/// front of it.
class BotBulletTest : public EngineTest {
protected:
    // The targets below are default member initializers, so both already exist here and live
    // through the 3.5 seconds.
    BotBulletTest() {
        PlayerDataMgr& data = PlayerDataMgr::getInstance();
        data.playerDataVo = std::make_unique<PlayerDataVo>();
        data.settingVo = std::make_unique<SettingVo>();
        // Past the player's spawn protection.
        stepSeconds(3.5f);
    }

    /// What one bullet of 2 from a shooter of that team takes off the target.
    float shoot(SceneObject& target, int shootersTeam) {
        SceneObject& shooter = build(fmt::format("components: [Combatant: {{myTeamID: {}}}]", shootersTeam));
        // For the bot at x 10 the muzzle is at (10, 1.2, -5), level with the middle of the chest
        // box, which spans 0.9 to 1.5.
        const Vec3 muzzle = target.position() + Vec3{0, 1.2f, -5};
        shooter.setPosition(muzzle - Vec3{0, 1.2f, 0});
        auto& bullet =
            instantiate(*Template::find("Prefab/Model/Bot/Bullet"), muzzle, kNoRotation).require<Vireon::Bullet>();
        bullet.m_Source = shooter;
        bullet.damage = 2;

        const float before = health(target);
        // The bullet has one step and half a second for the 5 m. The shooter goes only afterwards,
        // so the bullet's source lasts through the hit.
        step();
        stepSeconds(0.5f);
        shooter.destroy();
        return before - health(target);
    }

    static float health(const SceneObject& target) {
        if (const auto* bot = target.get<Vireon::Vitality>()) return bot->health.value();
        return target.require<qx_PlayerDamageHandler>().CurrentHealth().value();
    }

    SceneObject& player = build(R"(
layer: LocalPlayer
position: [0, 0, 0]
components: [Combatant: {myTeamID: 1}, qx_PlayerEventHandler, qx_PlayerDamageHandler]
children: [{layer: LocalPlayer, components: [BoxCollider: {center: [0, 0.9, 0], size: [0.6, 1.8, 0.6]}]}]
)");
    SceneObject& bot = build(R"(
layer: IgnoreBullets
position: [10, 0, 0]
components: [Combatant: {myTeamID: 2}, Vitality: {health: 100}]
children: [{layer: CPU, position: [0, 1.2, 0], components: [BoxCollider: {size: [0.5, 0.6, 0.3]}, HitBox: {damageMultiplyer: 2}]}]
)");
};

TEST_F(BotBulletTest, SparesTheShootersSideAndHurtsThePlayerByTheDifficulty) {
    struct Case {
        DifficultyLevel difficulty;
        bool atThePlayer;
        int shootersTeam;
        float loss;
    };
    // A bullet of 2 costs the player 0.3 times that on Easy, all of it on Normal and double on
    // Hard.
    for (const auto [difficulty, atThePlayer, shootersTeam, loss] : {
             Case{DifficultyLevel::Easy, true, 2, 0.6f},
             Case{DifficultyLevel::Normal, true, 2, 2},
             Case{DifficultyLevel::Hard, true, 2, 4},
             Case{DifficultyLevel::Hard, true, 1, 0},
             Case{DifficultyLevel::Easy, false, 1, 4},  // the bot's chest, whatever the difficulty
             Case{DifficultyLevel::Normal, false, 2, 0},
         }) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(difficulty) << (atThePlayer ? " player " : " bot ")
                                        << shootersTeam);
        PlayerDataMgr::settings().difficulty = difficulty;
        EXPECT_NEAR(shoot(atThePlayer ? player : bot, shootersTeam), loss, 1e-4);
    }
}

}  // namespace
}  // namespace qv
