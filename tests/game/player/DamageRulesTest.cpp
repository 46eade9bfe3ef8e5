/*
 * Pins down the numbers behind damage, falls, kill streaks and dropped weapons. The first tests
 * call static rules directly with tables of inputs. The later ones send hits to a live damage
 * handler, step the world and read the health that is left. These also change the online flag, the
 * master flag and the match phase, which are global and must be set back.
 */
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/hud/GeneralOperationBar.h"
#include "game/match/qx_MPMaster.h"
#include "game/player/qx_PlayerDamageHandler.h"
#include "game/player/qx_PlayerItemDropper.h"
#include "game/player/qx_Shooter.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "tests/support/EngineTest.h"

namespace qv {

// GoogleTest finds this through the namespace of its argument, so it stands in qv and outside the
// unnamed namespace. Without it a failed comparison of tips would not print readably.
void PrintTo(const KillTip& tip, std::ostream* out) {
    *out << '"' << tip.text << "\" " << tip.fontSize << ' ' << tip.offsetY;
}

namespace {

// A catalogue point is worth 0.08, and what remains below a tenth is cut: 32 gives 2.56 and so 25
// tenths, 1 gives 0.08 and so none. For 35 the result is 2.8, which a float holds slightly too
// low, yet it must be 28 and not 27.
TEST(ShooterDamageTest, TheCatalogueDamageTurnsIntoWholeTenths) {
    const std::pair<int, int> cases[] = {{35, 28}, {100, 80}, {45, 36}, {32, 25}, {1, 0}, {0, 0}};
    for (const auto& [catalogue, tenths] : cases) {
        EXPECT_EQ(Tenths(qx_Shooter::damageFor(catalogue)).count(), tenths) << catalogue;
    }
    EXPECT_FLOAT_EQ(qx_Shooter::damageFor(1), 0.08f);
}

// An empty result means that the landing is no hit at all, which differs from a hit of 0 tenths at
// 0.5. From there the damage follows (impact - 0.5) × 100 tenths: 0.67 gives 17, and 1.4985 gives
// 99.85, rounded to 100. With fixed damage any listed impact above 0.15 costs 50 tenths, half of
// the 10 health passed in.
TEST(FallDamageTest, OnlyAHardEnoughLandingHurts) {
    const struct {
        float impact;
        bool fixed;
        std::optional<int> tenths;
    } cases[] = {
        {0.15f, false, {}}, {0.45f, false, {}}, {0.5f, false, 0}, {0.67f, false, 17}, {1.4985f, false, 100},
        {1.5f, false, 100}, {0.2f, true, 50},   {3, true, 50},    {0.1f, true, {}},
    };
    for (const auto& fall : cases) {
        const std::optional<Tenths> amount =
            qx_PlayerDamageHandler::fallDamage(fall.impact, Tenths(10), 0.15f, fall.fixed);
        ASSERT_EQ(amount.has_value(), fall.tenths.has_value()) << fall.impact;
        if (amount) {
            EXPECT_EQ(amount->count(), *fall.tenths) << fall.impact;
        }
    }
}

// Carl's first kill ends the streak and leaves a debt, which the next kill of Carl pays with the
// revenge tip. The kill after that brings no revenge, only the streak of 2.
TEST(KillStreakTest, StreaksEndAtDeathAndAKillerIsPaidBackOnce) {
    BattleMgr battle;
    using Tips = std::vector<KillTip>;
    EXPECT_EQ(qx_PlayerDamageHandler::countLocalKill(battle, "Alex", false, "M4"), (Tips{{"+50", 38, 100}}));
    qx_PlayerDamageHandler::countLocalDeath(battle, "Carl");
    EXPECT_EQ(battle.currKillInARow, 0);
    EXPECT_EQ(qx_PlayerDamageHandler::countLocalKill(battle, "Carl", true, "Grenade"),
              (Tips{{"+100", 38, 100}, {LocalizationText::GetText("Revenge"), 32, 150}}));
    EXPECT_EQ(qx_PlayerDamageHandler::countLocalKill(battle, "Carl", false, "Incendiary Grenade"),
              (Tips{{"+50", 38, 100}, {"2" + LocalizationText::GetText("ConsecutiveKills"), 32, 220}}));
    qx_PlayerDamageHandler::countLocalDeath(battle, "Carl");
    qx_PlayerDamageHandler::countLocalDeath(battle, "Carl");

    EXPECT_EQ(battle.kills, 3);
    EXPECT_EQ(battle.deaths, 3);
    EXPECT_EQ(battle.headShots, 1);
    EXPECT_EQ(battle.explosiveKill, 2);
    // The best streak, which the later deaths leave alone, unlike the current one.
    EXPECT_EQ(battle.killInARow, 2);
    // Two more deaths by Carl still leave a single debt of 1.
    EXPECT_EQ(battle.revengeDic, (std::map<std::string, int>{{"Carl", 1}}));
}

// Offline a weapon lies for its own time, or 10 s if that is 0. Online its own 20 s give way to 4,
// and both zombie rows come to 15.
TEST(DroppedWeaponTest, LiesLongerInZombieGamesShortOnlineAndNeverNoTimeAtAll) {
    const struct {
        bool online;
        bool zombie;
        float own;
        float seconds;
    } cases[] = {{false, false, 20, 20},
                 {false, false, 0, 10},
                 {true, false, 20, 4},
                 {true, true, 20, 15},
                 {false, true, 0, 15}};
    for (const auto& drop : cases) {
        EXPECT_FLOAT_EQ(qx_PlayerItemDropper::lifeTimeFor(drop.online, drop.zombie, drop.own), drop.seconds)
            << drop.online << drop.zombie << drop.own;
    }
}

/// A bare handler on the local player's layer, outside a battle.
class DamageHandlerTest : public EngineTest {
protected:
    DamageHandlerTest()
        : target(build("{layer: LocalPlayer, components: [SphereCollider, qx_PlayerDamageHandler]}")
                     .require<qx_PlayerDamageHandler>()) {
        // Lets the handler start before a test hits it.
        step();
    }

    // Returns the health left after the hit has been stepped; the losses add up from call to call.
    float hit(double amount, DamageType type = DamageType::Bullet) {
        target.Damage(qx_DamageInfo(amount, nullptr, type));
        step();
        return target.CurrentHealth().value();
    }

    qx_PlayerDamageHandler& target;
};

TEST_F(DamageHandlerTest, AHitCountsInWholeTenthsOfflineAndAtLeastOneOnline) {
    EXPECT_FLOAT_EQ(hit(0.34), 9.7f);
    EXPECT_FLOAT_EQ(hit(2.8), 6.9f);
    // A negative hit heals, but only up to the full 10: 6.9 + 8 would be 14.9.
    EXPECT_FLOAT_EQ(hit(-8), 10);

    qx_Gameplay::IsMultiplayer = true;
    // Online 0.34 is raised to a whole 1, where offline it cost 0.3.
    EXPECT_FLOAT_EQ(hit(0.34), 9);
    // A client that is not the master deals no damage itself, so the next hit leaves the health at
    // 9.
    qx_Gameplay::setMaster(false);
    EXPECT_FLOAT_EQ(hit(5), 9);
    qx_Gameplay::setMaster(true);
    qx_Gameplay::IsMultiplayer = false;
}

TEST_F(DamageHandlerTest, SpawnProtectionHoldsOffHitsUntilItEndsButNotFromTooFarAhead) {
    target.currRespawnTime = Time::now() + 3;
    EXPECT_FLOAT_EQ(hit(4), 10);
    stepSeconds(3.1f);
    EXPECT_FLOAT_EQ(hit(4), 6);

    // Protection that would end 11 s from now is not believed, so the hit counts: 6 - 4 = 2.
    target.currRespawnTime = Time::now() + 11;
    EXPECT_FLOAT_EQ(hit(4), 2);
}

/// The bar that shows the local player his protection in a battle goes when a hit counts again, not after: while it
/// shows, a hit is turned away.
TEST_F(DamageHandlerTest, TheProtectionBarShowsOnlyWhileTheProtectionHolds) {
    SceneObject& battle = SceneObject::create("Battle");
    battle.setActive(false);
    SceneController::instance = &battle.add<SceneController>();
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
    target.setInvincible(2.5f);
    float shown = 0;
    for (float waited = 0; waited < 4; waited += 0.1f) {
        // Fetched again at each pass, since the bar may not exist yet or may have gone.
        const Handle<GeneralOperationBar> bar = GeneralOperationBox::generalOperationBar;
        if (bar && bar->parent->activeSelf()) {
            shown += 0.1f;
            // Checked before the world steps on, so that the bar and the protection are compared
            // at the same moment.
            EXPECT_TRUE(target.isProtected()) << "the bar still shows " << waited << " s after the spawn";
        }
        stepSeconds(0.1f);
    }
    EXPECT_GT(shown, 2.3f) << "the bar shows the protection from half a second after the spawn to its end";
    EXPECT_FALSE(target.isProtected());
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
    SceneController::instance = nullptr;
}

// The two hits differ only in who is named as source; the first costs nothing, the second takes 3
// of 10.
TEST_F(DamageHandlerTest, TheLocalPlayersOwnBlastSparesItOfflineButABotsDoesNot) {
    SceneObject& bot = SceneObject::create("Bot");
    target.Damage(qx_DamageInfo(3, &target.object(), &target.object(), DamageType::Explosion));
    step();
    EXPECT_FLOAT_EQ(target.CurrentHealth().value(), 10);
    target.Damage(qx_DamageInfo(3, &bot, &bot, DamageType::Explosion));
    step();
    EXPECT_FLOAT_EQ(target.CurrentHealth().value(), 7);
}

}  // namespace
}  // namespace qv
