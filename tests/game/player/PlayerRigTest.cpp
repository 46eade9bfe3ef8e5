#include <fmt/format.h>

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Template.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Group.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/CustomizeMgr.h"
#include "game/battle/FireMove.h"
#include "game/battle/FlashbangEffect.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/creatures/MonsterDamageHandler.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/KillInfoVo.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/hud/BattleView.h"
#include "game/hud/GameStatBar.h"
#include "game/hud/WeaponPickupView.h"
#include "game/match/qx_DMDemoScoreBoard.h"
#include "game/match/qx_MPItemList.h"
#include "game/match/qx_MPMaster.h"
#include "game/match/qx_MPRemotePlayer.h"
#include "game/player/Chainsaw.h"
#include "game/player/Flamethrower.h"
#include "game/player/WeaponTags.h"
#include "game/player/WeaponZoom.h"
#include "game/player/qx_Explosion.h"
#include "game/player/qx_FPCamera.h"
#include "game/player/qx_FPController.h"
#include "game/player/qx_FPPlayerDamageHandler.h"
#include "game/player/qx_FPWeapon.h"
#include "game/player/qx_FPWeaponHandler.h"
#include "game/player/qx_KorvexMobileDemo.h"
#include "game/player/qx_PainHUD.h"
#include "game/player/qx_Powerup.h"
#include "game/player/qx_Shooter.h"
#include "game/player/qx_SimpleCrosshair.h"
#include "game/player/qx_UIContextualControls.h"
#include "game/player/qx_UITouchController.h"
#include "game/player/qx_UITouchWeaponSwitcher.h"
#include "game/player/qx_WeaponHandler.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "kit/events/qx_TimeUtility.h"
#include "kit/input/Controls.h"
#include "kit/input/TouchButton.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/minimap/MapItem.h"
#include "kit/movement/qx_Controller.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// The local player's rig as a battle spawns it, on a floor of 100 × 100 m, with the weapon table.
class PlayerRigTest : public EngineTest {
protected:
    explicit PlayerRigTest(const Engine::Options& options = {}) : EngineTest(options) {
        // The battle's counters, the platform and the store outlive a test; each one starts from none and a phone of
        // the store that a new program has.
        BattleMgr::getInstance().shots = 0;
        Main::platform = PlatformType::Mobile;
        Main::store = StoreType::Android;
        WeaponMgr::getInstance().loadWeaponsXml();
        build("{position: [0, -0.5, 0], components: [BoxCollider: {size: [100, 1, 100], static: true}]}");
        Controls::releaseAll();
    }
    // A desktop rig captures the cursor, and lets it go only while it is still on a desktop.
    ~PlayerRigTest() override {
        Input::setCursorCaptured(false);
        // Online tests make this game the master or not; the next test starts offline, where it always is.
        qx_Gameplay::IsMultiplayer = false;
        qx_Gameplay::setMaster(true);
        Main::platform = platform_;
        Main::store = store_;
    }

    SceneObject& spawn(Vec3 feet = kZero) {
        SceneObject& rig = instantiate("Prefab/Model/Player/MainPlayerMobile", feet, kNoRotation);
        step();
        return rig;
    }

    static qx_FPPlayerEventHandler& hub(SceneObject& rig) { return rig.require<qx_FPPlayerEventHandler>(); }
    /// Makes the rig the hero of a battle, whose scene waits unused.
    static void leadBattle(SceneObject& rig) {
        SceneObject& battle = SceneObject::create("Battle");
        battle.setActive(false);
        SceneController::instance = &battle.add<SceneController>();
        SceneController::instance->hero = rig.get<qx_FPController>();
    }
    static qx_FPPlayerDamageHandler& health(SceneObject& rig) { return rig.require<qx_FPPlayerDamageHandler>(); }

    /// The weapon in hand, with the rounds in it and in reserve.
    void arm(SceneObject& rig, const char* item, int loaded, int reserve) {
        auto& inventory = rig.require<qx_PlayerInventory>();
        const ItemType& type = *ItemType::find(item);
        ASSERT_TRUE(inventory.TryGiveItem(type));
        if (type.Unit) inventory.TryGiveUnits(*type.Unit, reserve);
        ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponWielded.get() && !hub(rig).SetWeapon.active(); }, 3));
        if (type.isUnitBank()) hub(rig).CurrentWeaponAmmoCount.set(loaded - hub(rig).CurrentWeaponAmmoCount.get());
    }

    /// Takes up the grenade through the throwable control's permission and throws it.
    void throwGrenade(SceneObject& rig) {
        BattleMgr::getInstance().notSwitchThrowable = false;
        ASSERT_TRUE(hub(rig).SetWeapon.TryStart(8));
        ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponWielded.get() && !hub(rig).SetWeapon.active(); }, 3));
        Controls::press(Button::Attack);
        step();
        Controls::release(Button::Attack);
    }

    /// A scope of the given strength on the sniper rifle that the rig holds.
    static WeaponZoom& scopeOn(SceneObject& rig, float thresholdFov) {
        return rig.child("FPSCamera/WeaponCamera/Weapons/Sniper").add<WeaponZoom>([&](WeaponZoom& zoom) {
            zoom.FPSCamera = rig.child("FPSCamera/WeaponCamera").get<Camera>();
            zoom.ThresholdFOV = thresholdFov;
        });
    }

private:
    const PlatformType platform_ = Main::platform;
    const StoreType store_ = Main::store;
};

TEST_F(PlayerRigTest, ASpawnedRigTakesUpItsRifleFiresItAndWalks) {
    SceneObject& rig = spawn();
    arm(rig, "M4", 30, 210);
    EXPECT_EQ(hub(rig).CurrentWeaponIndex.get(), 11);

    Controls::press(Button::Attack);
    stepSeconds(0.55f);
    Controls::release(Button::Attack);
    step();
    const qx_WeaponHandler& weapons = *rig.getInChildren<qx_WeaponHandler>();
    EXPECT_FALSE(weapons.checkIsMaySwichWeapon()) << "as the last shot goes";
    EXPECT_LT(hub(rig).CurrentWeaponAmmoCount.get(), 30);
    EXPECT_EQ(BattleMgr::getInstance().shots, 30 - hub(rig).CurrentWeaponAmmoCount.get());
    stepSeconds(0.5f);
    EXPECT_TRUE(weapons.checkIsMaySwichWeapon()) << "once the last shot is done";

    Controls::setStick({0, 1});
    stepSeconds(1);
    Controls::setStick({0, 0});
    EXPECT_GT(rig.position().z, 2);
}

TEST_F(PlayerRigTest, NobodySteersThePlayerUntilTheBattleTakesHimHalfASecondAfterHisStart) {
    SceneObject& rig = spawn();
    Controls::setStick({0, 1});
    stepSeconds(0.4f);
    EXPECT_NEAR(rig.position().z, 0, 0.01f);
    stepSeconds(0.6f);
    Controls::setStick({0, 0});
    EXPECT_GT(rig.position().z, 1);
}

TEST_F(PlayerRigTest, DiesOnceAtNoHealthAndPutsItsWeaponAway) {
    SceneObject& rig = spawn();
    arm(rig, "M4", 30, 0);
    health(rig).Damage(Tenths(9.5));
    step();
    EXPECT_FALSE(hub(rig).Dead.active());
    EXPECT_FLOAT_EQ(hub(rig).Health.get(), 0.5f);

    health(rig).Damage(Tenths(0.5));
    step();
    EXPECT_TRUE(hub(rig).Dead.active());
    EXPECT_EQ(hub(rig).CurrentWeaponIndex.get(), 0);
    EXPECT_FALSE(hub(rig).InputAllowGameplay.get());
}

/// The player's own steps and cries are for the local rig alone; another player's avatar is heard by its body.
TEST_F(PlayerRigTest, OnlyTheLocalRigsHoldThePlayersOwnSounds) {
    const auto holds = [](const char* path) {
        bool found = false;
        const std::function<void(const ObjectDef&)> visit = [&](const ObjectDef& object) {
            for (const auto& held : object.components) found = found || held.type->name() == "qx_FootstepManager";
            for (const ObjectDef& child : object.children) visit(child);
        };
        visit(Template::load(path).root());
        return found;
    };
    for (const char* local : {"Prefab/Model/Player/MainPlayerMobile", "Prefab/Model/Player/MPPlayerMobile"}) {
        EXPECT_TRUE(holds(local)) << local;
    }
    for (const char* remote : {"Prefab/Model/Player/Remote/Avatar", "Prefab/Model/Player/Remote/MPSwat(Remote)",
                               "Prefab/Model/Player/Remote/MPTerrorists(Remote)"}) {
        EXPECT_FALSE(holds(remote)) << remote;
    }
}

/// What the player hears of his own rig, mixed frame by frame as the game runs.
class HeardRigTest : public PlayerRigTest {
protected:
    HeardRigTest() : PlayerRigTest({.audio = AudioOutput::Loopback}) {}

    /// The loudness of all that is heard meanwhile.
    float loudnessOver(float seconds) {
        double power = 0;
        std::size_t count = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            step();
            for (const Vec2 sample : Audio::listen(1.f / 60)) {
                power += glm::dot(sample, sample);
                ++count;
            }
        }
        return count ? static_cast<float>(std::sqrt(power / static_cast<double>(count))) : 0;
    }
};

TEST_F(HeardRigTest, TheLocalPlayerHearsHisOwnStepsAsHeWalksAndNothingAsHeStands) {
    SceneObject& rig = spawn();
    loudnessOver(4);
    const float standing = loudnessOver(1);
    Controls::setStick({0, 1});
    const float walking = loudnessOver(2);
    Controls::setStick({0, 0});
    EXPECT_GT(rig.position().z, 4);
    EXPECT_LT(standing, 1e-4f);
    EXPECT_GT(walking, 0.003f);
}

/// Falls of so many metres onto the floor, and the health that each leaves.
TEST_F(PlayerRigTest, ASixMetreFallIsHarmlessAndATwentyMetreFallKills) {
    const std::pair<float, float> falls[] = {{2, 10}, {6, 10}, {12, 6}, {20, 0}};
    float x = -30;
    for (const auto& [metres, left] : falls) {
        SceneObject& rig = spawn({x += 15, metres, 0});
        ASSERT_TRUE(stepUntil([&] { return hub(rig).Grounded.get(); }, 5)) << metres;
        step();
        EXPECT_NEAR(hub(rig).Health.get(), left, 0.051f) << metres << " m";
    }
}

TEST_F(PlayerRigTest, AShotgunLoadsShellByShellNoMoreThanTheReserveHolds) {
    SceneObject& rig = spawn();
    arm(rig, "PumpShotgun", 2, 3);
    ASSERT_TRUE(hub(rig).Reload.TryStart());
    ASSERT_TRUE(stepUntil([&] { return !hub(rig).Reload.active(); }, 8));
    EXPECT_EQ(hub(rig).CurrentWeaponAmmoCount.get(), 5);
    EXPECT_EQ(hub(rig).CurrentWeaponClipCount.get(), 0);
}

TEST_F(PlayerRigTest, HoldingTheTriggerBreaksOffAShotgunReloadAfterTheNextShell) {
    SceneObject& rig = spawn();
    arm(rig, "PumpShotgun", 2, 20);
    ASSERT_TRUE(hub(rig).Reload.TryStart());
    stepSeconds(0.3f + 0.82f + 0.1f);
    EXPECT_EQ(hub(rig).CurrentWeaponAmmoCount.get(), 3);
    Controls::press(Button::Attack);
    stepSeconds(0.82f);
    Controls::release(Button::Attack);
    EXPECT_FALSE(hub(rig).Reload.active());
    stepSeconds(3);
    EXPECT_LE(hub(rig).CurrentWeaponAmmoCount.get(), 4);
    EXPECT_GE(hub(rig).CurrentWeaponClipCount.get(), 16);
}

TEST_F(PlayerRigTest, ARocketLauncherShowsItsNextRocketEightTenthsIntoTheReload) {
    SceneObject& rig = spawn();
    arm(rig, "RPG-7", 1, 2);
    SceneObject* rocket = rig.findDescendant("RPG-7(Clone)");
    ASSERT_TRUE(rocket && (rocket = rocket->find("rpg/rocket")));
    ASSERT_TRUE(rocket->activeSelf());
    Controls::press(Button::Attack);
    ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponAmmoCount.get() == 0; }, 2));
    Controls::release(Button::Attack);
    EXPECT_FALSE(rocket->activeSelf());
    ASSERT_TRUE(stepUntil([&] { return hub(rig).Reload.active() || hub(rig).Reload.TryStart(); }, 3));
    stepSeconds(0.7f);
    EXPECT_FALSE(rocket->activeSelf());
    stepSeconds(0.2f);
    EXPECT_TRUE(rocket->activeSelf());
}

TEST_F(PlayerRigTest, ASwitchInTheMiddleOfAReloadRefillsNothingAndCountsOneReload) {
    SceneObject& rig = spawn();
    ASSERT_TRUE(rig.require<qx_PlayerInventory>().TryGiveItem(*ItemType::find("Pistol")));
    arm(rig, "M4", 10, 50);
    ASSERT_EQ(hub(rig).CurrentWeaponName.get(), "M4");
    BattleMgr& battle = BattleMgr::getInstance();
    const int reloads = battle.reloadCount;
    ASSERT_TRUE(hub(rig).Reload.TryStart());
    stepSeconds(0.5f);
    bool switched = false;
    ASSERT_TRUE(stepUntil([&] { return switched = switched || hub(rig).SetWeaponByName.attempt("Pistol"); }, 2));
    EXPECT_FALSE(hub(rig).Reload.active());
    stepSeconds(3);
    switched = false;
    ASSERT_TRUE(stepUntil([&] { return switched = switched || hub(rig).SetWeaponByName.attempt("M4"); }, 2));
    ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponName.get() == "M4" && !hub(rig).SetWeapon.active(); }));
    EXPECT_EQ(hub(rig).CurrentWeaponAmmoCount.get(), 10);
    EXPECT_EQ(hub(rig).CurrentWeaponClipCount.get(), 50);
    EXPECT_EQ(battle.reloadCount, reloads + 1);
}

TEST_F(PlayerRigTest, AKnifeNeverReloadsByItself) {
    SceneObject& rig = spawn();
    auto& inventory = rig.require<qx_PlayerInventory>();
    ASSERT_TRUE(inventory.TryGiveItem(*ItemType::find("Knife")));
    ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponWielded.get(); }, 3));
    EXPECT_FALSE(hub(rig).AutoReload.attempt());
    EXPECT_FALSE(hub(rig).Reload.active());
}

/// Health before and after a first-aid kit of 1 is offered, and whether it was taken.
TEST_F(PlayerRigTest, AFirstAidKitHealsOnlyTheHurtAndTheLiving) {
    SceneObject& rig = spawn();
    auto& kit = build("{components: [qx_HealthPowerup: {Health: 1}]}").require<qx_HealthPowerup>();
    const struct {
        float before;
        float after;
        bool taken;
    } cases[] = {{9.5f, 10, true}, {10, 10, false}, {4, 5, true}, {0, 0, false}};
    for (const auto& offer : cases) {
        health(rig).setCurrentHealth(Tenths(offer.before));
        EXPECT_EQ(kit.TryGive(hub(rig)), offer.taken) << offer.before;
        EXPECT_FLOAT_EQ(hub(rig).Health.get(), offer.after) << offer.before;
    }

    // Banknotes too go only to the living.
    auto& cash = build("{components: [qx_MoneyPowerup]}").require<qx_MoneyPowerup>();
    BattleMgr::getInstance().pickupMoney = 0;
    health(rig).setCurrentHealth(Tenths(0));
    EXPECT_FALSE(cash.TryGive(hub(rig)));
    health(rig).setCurrentHealth(Tenths(3));
    EXPECT_TRUE(cash.TryGive(hub(rig)));
    EXPECT_GE(BattleMgr::getInstance().pickupMoney, 5);
}

/// A first-aid kit lying in the way is taken by the players who walk into it, the local one and another's avatar, and
/// by nothing that is not tagged as a player.
TEST_F(PlayerRigTest, AFirstAidKitIsTakenByWhatIsTaggedAsAPlayerAndWalksIntoIt) {
    writeContent("Prefab/Model/Figure/Stand.yaml", "{children: [{name: WeaponMount, position: [0.2, 1.3, 0.3]}]}");
    writeContent("Prefab/Test/Avatar.yaml", "{template: Prefab/Model/Player/Remote/Avatar, with: {figure: Stand}}");
    const struct {
        const char* player;
        const char* tag;
        bool taken;
    } cases[] = {{"Prefab/Model/Player/MainPlayerMobile", nullptr, true},
                 {"Prefab/Test/Avatar", nullptr, true},
                 {"Prefab/Model/Player/MainPlayerMobile", "Untagged", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("{} {}", test.player, test.tag ? test.tag : ""));
        SceneObject& player = instantiate(test.player, {0, 0, -5}, kNoRotation);
        if (test.tag) player.setTag(test.tag);
        step();
        auto& damage = player.require<qx_PlayerDamageHandler>();
        damage.setCurrentHealth(Tenths(4));
        auto& kit = build(
                        "{position: [0, 0, 5], components: [SphereCollider: {center: [0, 0.5, 0], radius: 0.7, "
                        "trigger: true}, qx_HealthPowerup: {Health: 1}]}")
                        .require<qx_HealthPowerup>();
        // A kit that is taken goes by itself once its sound has played.
        const Handle<qx_HealthPowerup> held = &kit;
        const Handle<SceneObject> kitObject = kit.object();
        step();
        player.setPosition({0, 0, 5});
        step(2);
        EXPECT_EQ(!held || held->depleted(), test.taken);
        EXPECT_FLOAT_EQ(player.require<qx_PlayerEventHandler>().Health.get(), test.taken ? 5 : 4);
        player.destroyNow();
        if (kitObject) kitObject->destroyNow();
        step();
    }
}

/// A weapon that has just come to lie in the battle waits 1.5 s of the game's time before it is offered: a pause, or
/// the stillness at a battle's end, holds the wait as it holds the game.
TEST_F(PlayerRigTest, AWeaponIsOfferedOnceItHasLainOneAndAHalfSecondsOfTheGamesTime) {
    SceneObject& rig = spawn();
    stepSeconds(0.6f);
    leadBattle(rig);
    const auto offered = [] { return WeaponPickupView::instance && WeaponPickupView::instance->isShow; };

    qx_TimeUtility::setPaused(true);
    instantiate("Prefab/Level/WeaponPickup", rig.position(), kNoRotation);
    stepSeconds(2);
    EXPECT_FALSE(offered()) << "offered while the game stood still";
    qx_TimeUtility::setPaused(false);
    stepSeconds(1.4f);
    EXPECT_FALSE(offered()) << "offered too soon";
    stepSeconds(0.2f);
    EXPECT_TRUE(offered());
    SceneController::instance = nullptr;
}

TEST_F(PlayerRigTest, AClimberCannotTurnAwayAndLetsGoATenthOfASecondAfterAHit) {
    Main::platform = PlatformType::PC;
    SceneObject& rig = spawn();
    qx_FPPlayerEventHandler& player = hub(rig);
    health(rig).setCurrentHealth(Tenths(6));
    stepSeconds(0.6f);
    ASSERT_TRUE(player.Climb.TryStart());
    const float yaw = player.Rotation.get().y;
    Input::post(MotionEvent{{40, 0}});
    step(2);
    EXPECT_FLOAT_EQ(player.Rotation.get().y, yaw);

    player.Health.set(8);
    stepSeconds(0.5f);
    EXPECT_TRUE(player.Climb.active());

    health(rig).Damage(Tenths(1));
    stepSeconds(0.05f);
    EXPECT_TRUE(player.Climb.active());
    stepSeconds(0.1f);
    EXPECT_FALSE(player.Climb.active());
    Input::post(MotionEvent{{40, 0}});
    step(2);
    EXPECT_NE(player.Rotation.get().y, yaw);
}

/// A player who walks onto a level's ladder at an angle turns to face it for as long as he climbs.
TEST_F(PlayerRigTest, AClimberOfALevelsLadderFacesItWhileHeClimbs) {
    instantiate("Prefab/Level/Ladder", {0, 0, 0}, fromEuler({0, 20, 0}));
    SceneObject& rig = spawn({0, 0, -0.3f});
    qx_FPPlayerEventHandler& player = hub(rig);
    stepSeconds(0.6f);
    player.Rotation.set({0, 45});
    Controls::setStick({0, 1});
    ASSERT_TRUE(stepUntil([&] { return player.Climb.active(); }, 1));
    step(3);
    EXPECT_NEAR(player.Rotation.get().y, 20, 0.01f);
    stepSeconds(0.5f);
    Controls::setStick({0, 0});
    EXPECT_GT(rig.position().y, 0.5f);
    EXPECT_NEAR(player.Rotation.get().y, 20, 0.01f);
}

/// Another player's figure on a ladder: it hangs still, climbs on, hangs still again and lets go.
TEST_F(PlayerRigTest, AFiguresClimbingClipRunsDownWhileItHangsStillAndPlaysOnWhenItMoves) {
    SceneObject& avatar = instantiate("Prefab/Model/Player/Remote/Avatar", {0, 0, 0}, kNoRotation);
    step();
    qx_PlayerEventHandler& player = avatar.require<qx_PlayerEventHandler>();
    auto& clips = avatar.require<Animator>();
    ASSERT_TRUE(player.Climb.TryStart());
    stepSeconds(0.5f);
    EXPECT_LT(clips.speed(), 0.05f);
    for (int frame = 0; frame < 3; ++frame) {
        avatar.setPosition(avatar.position() + Vec3(0, 0.05f, 0));
        step();
    }
    EXPECT_FLOAT_EQ(clips.speed(), 1);
    stepSeconds(0.5f);
    EXPECT_LT(clips.speed(), 0.05f);
    player.Climb.forceStop();
    step();
    EXPECT_FLOAT_EQ(clips.speed(), 1);
}

TEST_F(PlayerRigTest, AThrownGrenadeGoesOffAfterItsFuseAndHurtsWhatLiesNear) {
    SceneObject& rig = spawn();
    auto& target = build("{position: [0, 0.5, 7], components: [SphereCollider: {radius: 0.5}, qx_DamageHandler]}")
                       .require<qx_DamageHandler>();
    ASSERT_TRUE(rig.require<qx_PlayerInventory>().TryGiveItem(*ItemType::find("Grenade")));
    stepSeconds(0.6f);
    EXPECT_FALSE(hub(rig).SetWeapon.TryStart(8)) << "a throwable is taken up only through its own control";
    throwGrenade(rig);
    stepSeconds(2);
    EXPECT_EQ(target.CurrentHealth(), Tenths(10));
    EXPECT_EQ(BattleMgr::getInstance().throwerCount, 1);
    stepSeconds(1.5f);
    EXPECT_LT(target.CurrentHealth(), Tenths(10));
    EXPECT_GT(target.CurrentHealth(), Tenths(0));
    EXPECT_EQ(health(rig).CurrentHealth(), Tenths(10)) << "the player's own grenade spares the player";
    EXPECT_EQ(hub(rig).CurrentWeaponAmmoCount.get(), 0);
}

/// A flashbang blinds only a living player who has it in sight ahead of him; anyone else within reach is dazzled, and
/// one 100 m away or further sees nothing of it.
TEST_F(PlayerRigTest, AFlashbangBlindsOnlyALivingPlayerWhoSeesItAheadAndDazzlesTheRest) {
    struct Case {
        const char* name;
        float ahead;
        bool wall;
        bool dead;
        std::optional<float> whiteLight;
    };
    constexpr float kBlinded = 2.2f, kDazzled = 0.3f;
    for (const auto& [name, ahead, wall, dead, whiteLight] : {
             Case{"in sight ahead", 5, false, false, kBlinded},
             Case{"behind", -5, false, false, kDazzled},
             Case{"behind a wall", 5, true, false, kDazzled},
             Case{"seen by the dead", 5, false, true, kDazzled},
             Case{"far ahead", 99, false, false, kBlinded},
             Case{"out of reach", 100, false, false, std::nullopt},
         }) {
        SCOPED_TRACE(name);
        SceneObject& rig = spawn();
        stepSeconds(0.6f);
        leadBattle(rig);
        const Vec3 forward = rig.forward();
        SceneObject* cover =
            wall ? &build(fmt::format("{{position: [{}, 1.5, {}], rotation: [0, {}, 0], components: [BoxCollider: "
                                      "{{size: [6, 4, 0.3], static: true}}]}}",
                                      forward.x * 2.5f, forward.z * 2.5f, rig.eulerAngles().y))
                 : nullptr;
        if (dead) hub(rig).Dead.forceStart();
        instantiate("Prefab/Model/Player/FlashbangExplosion", forward * ahead, kNoRotation);
        step();
        const auto* flash = rig.child("FPSCamera").get<FlashbangEffect>();
        ASSERT_EQ(flash != nullptr, whiteLight.has_value());
        if (flash) {
            EXPECT_NEAR(flash->whiteLightAlpha, *whiteLight, 0.01f);
        }
        rig.destroyNow();
        if (cover) cover->destroyNow();
        SceneController::instance->object().destroyNow();
        SceneController::instance = nullptr;
        step();
    }
}

/// The hands take up what the mode is played with a second after the last grenade has left them, not before.
TEST_F(PlayerRigTest, AfterTheLastGrenadeTheHandsTakeUpTheModesWeaponASecondAfterItLeaves) {
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    data.playerDataVo = std::make_unique<PlayerDataVo>();
    data.settingVo = std::make_unique<SettingVo>();
    data.curBagId = 1;
    data.playerDataVo->bagWeaponListDic[1] = {{1, {11}}, {2, {6}}, {3, {9}}, {4, {8}}};
    struct Case {
        GameModeType mode;
        int weapon;
    };
    for (const auto [mode, weapon] :
         {Case{GameModeType::TeamDeathMatch, 11}, Case{GameModeType::PistolMatch, 6}, Case{GameModeType::Knives, 9}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        BattleMgr::getInstance().selectGameMode = mode;
        BattleMgr::getInstance().throwerCount = 0;
        SceneObject& rig = spawn();
        stepSeconds(0.6f);
        leadBattle(rig);
        auto& inventory = rig.require<qx_PlayerInventory>();
        for (const char* item : {"Knife", "Pistol", "M4", "Grenade"})
            ASSERT_TRUE(inventory.TryGiveItem(*ItemType::find(item)));
        ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponWielded.get() && !hub(rig).SetWeapon.active(); }, 3));
        stepSeconds(0.6f);
        throwGrenade(rig);
        stepSeconds(0.15f);
        EXPECT_EQ(BattleMgr::getInstance().throwerCount, 0) << "the grenade is still in the hand";
        stepSeconds(1.0f);
        EXPECT_EQ(BattleMgr::getInstance().throwerCount, 1);
        EXPECT_EQ(hub(rig).CurrentWeaponType.get(), WeaponType::Thrown) << "a second has not passed since it left";
        stepSeconds(1.5f);
        EXPECT_EQ(hub(rig).CurrentWeaponIndex.get(), weapon);

        SceneController::instance->object().destroy();
        SceneController::instance = nullptr;
        rig.destroy();
        step();
    }
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
    data.playerDataVo.reset();
    data.settingVo.reset();
}

TEST_F(PlayerRigTest, AGrenadeThatFliesOverABodysCapsuleGlancesOffItsHead) {
    // A bot's body is a capsule that bullets ignore and grenades strike; its head is a hit box standing above it.
    build("{position: [0, 0.9, 5], layer: 24, components: [CapsuleCollider: {radius: 0.32, height: 1.8}]}");
    for (const bool head : {true, false}) {
        SceneObject* skull =
            head ? &build("{position: [0, 1.9, 5], layer: 11, components: [SphereCollider: {radius: 0.15}]}") : nullptr;
        // Level with the head when it gets there, half a second after the throw.
        const Handle<SceneObject> grenade = instantiate("Prefab/Model/Player/ThrownGrenade", {0, 1.9f, 0}, kNoRotation);
        grenade->require<RigidBody>().setVelocity({0, 2.45f, 10});
        stepSeconds(1);
        ASSERT_TRUE(grenade);
        if (head) {
            EXPECT_LT(grenade->position().z, 5) << "through the head";
        } else {
            EXPECT_GT(grenade->position().z, 6) << "stopped by nothing";
        }
        grenade->destroy();
        if (skull) skull->destroy();
        step();
    }
}

TEST_F(PlayerRigTest, TheCrossOpensTenPixelsAShotClosesAtAHundredASecondAndTightensInACrouch) {
    SceneObject& rig = spawn();
    auto& crosshair = rig.require<qx_SimpleCrosshair>();
    ASSERT_FLOAT_EQ(crosshair.spreadTemp, 15);
    crosshair.fireOneShot(0.1f);
    crosshair.fireOneShot(0.5f);
    EXPECT_FLOAT_EQ(crosshair.spreadTemp, 35);
    stepSeconds(0.1f);
    EXPECT_NEAR(crosshair.spreadTemp, 25, 0.5f);
    stepSeconds(1);
    EXPECT_NEAR(crosshair.spreadTemp, 15, 1.7f);

    crosshair.setSpread(45, 20);
    stepSeconds(0.1f);
    EXPECT_NEAR(crosshair.spreadTemp, 35, 0.5f);
    stepSeconds(1);
    EXPECT_NEAR(crosshair.spreadTemp, 20, 1.7f) << "it closes to the rest that it was given";

    hub(rig).Crouch.TryStart();
    step();
    EXPECT_FLOAT_EQ(crosshair.spreadTemp, 10);

    crosshair.setCrosshairType(CrosshairType::Circle);
    crosshair.fireOneShot(1);
    EXPECT_FLOAT_EQ(crosshair.spreadTemp, 0.7f + 0.3f);
}

TEST_F(PlayerRigTest, AHitMarkerShowsAndFadesUnlessTheWeaponWantsNone) {
    SceneObject& rig = spawn();
    auto& crosshair = rig.require<qx_SimpleCrosshair>();
    crosshair.onHit();
    EXPECT_FLOAT_EQ(crosshair.hitAlpha, 1.1f);
    EXPECT_FLOAT_EQ(crosshair.size, static_cast<float>(Screen::width()) / 1136 * 42)
        << "the marker grows with the screen";
    stepSeconds(0.4f);
    EXPECT_LT(crosshair.hitAlpha, 0);

    crosshair.setShowHitTex(false);
    crosshair.onHit();
    EXPECT_LT(crosshair.hitAlpha, 0);
}

/// The scoreboard and a stop of the input take the crosshair away, and give it back as the weapon in hand wants it:
/// none for a sniper rifle, which aims through its scope.
/// The battle's frame step as far as automatic fire goes: it steps after the input and before the weapons.
class AutoFireStep : public Component {
public:
    void onUpdate() override {
        if (hero) BattleMgr::getInstance().tryAutoFire(*hero);
    }

    Handle<qx_FPController> hero;
};

/// A bot's body 10 m ahead of a player who looks straight on, with a hit box only at one height: where the eyes of
/// one who stands or one who crouches are.
TEST_F(PlayerRigTest, AutomaticFireShootsAPlainFirearmOnAPhoneWhileTheEyesRestOnAnEnemy) {
    constexpr float kStanding = 1.7f;
    constexpr float kCrouching = 0.65f;
    const struct {
        const char* weapon;
        int team;
        float boxHeight;
        bool crouch;
        PlatformType platform;
        bool fires;
    } cases[] = {
        {"M4", 2, kStanding, false, PlatformType::Mobile, true},
        {"M4", 1, kStanding, false, PlatformType::Mobile, false},
        {"PumpShotgun", 2, kStanding, false, PlatformType::Mobile, false},
        {"Sniper", 2, kStanding, false, PlatformType::Mobile, false},
        {"M4", 2, kStanding, false, PlatformType::PC, false},
        {"M4", 2, kCrouching, true, PlatformType::Mobile, true},
        {"M4", 2, kCrouching, false, PlatformType::Mobile, false},
    };
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    data.playerDataVo = std::make_unique<PlayerDataVo>();
    data.settingVo = std::make_unique<SettingVo>();
    data.curBagId = 1;
    data.playerDataVo->bagWeaponListDic[1] = {{1, {11}}, {2, {6}}, {3, {9}}, {4, {8}}};
    BattleMgr& battle = BattleMgr::getInstance();
    battle.isAutoFire = true;
    auto& autoFire = SceneObject::create("Battle step").add<AutoFireStep>();
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} at team {}, box at {}", c.weapon, c.team, c.boxHeight));
        Main::platform = c.platform;
        SceneObject& rig = spawn();
        stepSeconds(0.6f);
        leadBattle(rig);
        SceneController::instance->targetScript = rig.get<Vireon::TargetScript>();
        SceneObject& bot = build(fmt::format(R"(
position: [0, 0, 10]
components: [TargetScript: {{myTeamID: {}}}, HealthScript]
children: [{{layer: CPU, position: [0, {}, 0], components: [BoxCollider: {{size: [0.3, 0.3, 0.3]}}, HitBox]}}]
)",
                                             c.team, c.boxHeight));
        arm(rig, c.weapon, 5, 10);
        if (c.crouch) Controls::press(Button::Crouch);
        stepSeconds(0.6f);
        ASSERT_EQ(hub(rig).Crouch.active(), c.crouch);

        const int before = battle.shots;
        autoFire.hero = rig.get<qx_FPController>();
        stepSeconds(0.5f);
        EXPECT_EQ(battle.shots > before, c.fires);
        autoFire.hero = nullptr;
        Controls::releaseAll();
        bot.destroy();
        rig.destroy();
        SceneController::instance->object().destroy();
        SceneController::instance = nullptr;
        step();
    }
    battle.isAutoFire = false;
    data.playerDataVo.reset();
    data.settingVo.reset();
}

/// A slot's key takes up no other weapon while the sniper rifle's last shot is still going, unless that shot was the
/// last round it had.
TEST_F(PlayerRigTest, ASlotKeyWaitsForTheShotInHandUnlessTheWeaponIsSpentThroughAndThrough) {
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    data.playerDataVo = std::make_unique<PlayerDataVo>();
    data.settingVo = std::make_unique<SettingVo>();
    data.curBagId = 1;
    data.playerDataVo->bagWeaponListDic[1] = {{1, {21}}, {2, {6}}, {3, {9}}, {4, {8}}};
    constexpr int kSniper = 21;
    constexpr int kPistol = 6;
    const struct {
        int loaded, reserve;
        bool switchesAtOnce;
    } cases[] = {{5, 10, false}, {1, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} loaded, {} in reserve", c.loaded, c.reserve));
        SceneObject& rig = spawn();
        stepSeconds(0.6f);
        leadBattle(rig);
        ASSERT_TRUE(rig.require<qx_PlayerInventory>().TryGiveItem(*ItemType::find("Pistol")));
        arm(rig, "Sniper", c.loaded, c.reserve);
        ASSERT_EQ(hub(rig).CurrentWeaponIndex.get(), kSniper);
        stepSeconds(0.6f);

        Controls::press(Button::Attack);
        step();
        Controls::release(Button::Attack);
        ASSERT_EQ(hub(rig).CurrentWeaponAmmoCount.get(), c.loaded - 1);
        BattleMgr::setWeaponByType(WeaponEquipType::Secondary);
        stepSeconds(1.0f);
        EXPECT_EQ(hub(rig).CurrentWeaponIndex.get(), c.switchesAtOnce ? kPistol : kSniper);

        stepSeconds(0.5f);
        BattleMgr::setWeaponByType(WeaponEquipType::Secondary);
        stepSeconds(1.0f);
        EXPECT_EQ(hub(rig).CurrentWeaponIndex.get(), kPistol) << "once the shot is over";

        SceneController::instance->object().destroy();
        SceneController::instance = nullptr;
        rig.destroy();
        step();
    }
    data.playerDataVo.reset();
    data.settingVo.reset();
}

TEST_F(PlayerRigTest, TheScoreboardAndAStoppedInputTakeTheCrosshairAwayAndASniperRifleKeepsItHidden) {
    for (const auto& [weapon, hidden] : {std::pair{"M4", false}, std::pair{"Sniper", true}}) {
        SCOPED_TRACE(weapon);
        SceneObject& rig = spawn();
        arm(rig, weapon, 5, 10);
        auto& crosshair = rig.require<qx_SimpleCrosshair>();
        EXPECT_EQ(crosshair.Hide, hidden);
        qx_DMDemoScoreBoard::ShowScore(true);
        step();
        EXPECT_FALSE(crosshair.enabled());
        qx_DMDemoScoreBoard::ShowScore(false);
        step();
        EXPECT_TRUE(crosshair.enabled());
        EXPECT_EQ(crosshair.Hide, hidden);
        SceneController::setInputEnabled(&rig, false);
        EXPECT_TRUE(crosshair.Hide);
        SceneController::setInputEnabled(&rig, true);
        EXPECT_EQ(crosshair.Hide, hidden);
        rig.destroyNow();
        step();
    }
}

/// Another player's avatar, in a figure that stands in for the real ones.
TEST_F(PlayerRigTest, AnAvatarFiresWhenToldHurtsWhatItHitsAndGoesLimpAtDeath) {
    writeContent("Prefab/Model/Figure/Stand.yaml", "{children: [{name: WeaponMount, position: [0.2, 1.3, 0.3]}]}");
    writeContent("Prefab/Test/Avatar.yaml", "{template: Prefab/Model/Player/Remote/Avatar, with: {figure: Stand}}");
    SceneObject& avatar = instantiate("Prefab/Test/Avatar", {0, 0, 0}, kNoRotation);
    auto& target = build("{position: [0.2, 1.3, 8], components: [SphereCollider: {radius: 0.6}, qx_DamageHandler]}")
                       .require<qx_DamageHandler>();
    step();
    qx_PlayerEventHandler& player = avatar.require<qx_PlayerEventHandler>();
    EXPECT_FALSE(player.IsLocalPlayer);
    ASSERT_TRUE(player.SetWeapon.TryStart(11));
    ASSERT_TRUE(stepUntil([&] { return player.CurrentWeaponWielded.get() && !player.SetWeapon.active(); }, 3));

    // The match tells an avatar where each of its shots starts and which way it goes.
    auto& shooter = avatar.child("Weapons/M4").require<qx_Shooter>();
    shooter.firePositionProvider = [] { return Vec3(0.2f, 1.3f, 0.5f); };
    shooter.fireRotationProvider = [] { return kNoRotation; };
    ASSERT_TRUE(player.Fire.attempt());
    step(2);
    EXPECT_LT(target.CurrentHealth(), Tenths(10));
    EXPECT_EQ(BattleMgr::getInstance().shots, 0) << "only the local player's shots are counted";

    auto& health = avatar.require<qx_PlayerDamageHandler>();
    health.Damage(Tenths(10));
    step();
    EXPECT_TRUE(player.Dead.active());
    EXPECT_FALSE(avatar.require<CapsuleCollider>().enabled());
}

/// The crosshair and the battle's counters are the local player's own: another player who takes up a sniper rifle
/// does not hide the crosshair, his hits, on a monster or anything else, mark nothing on it, and his reloads count
/// none.
TEST_F(PlayerRigTest, AnotherPlayersWeaponsLeaveTheLocalCrosshairAndCountersAlone) {
    SceneObject& rig = spawn({5, 0, 0});
    arm(rig, "M4", 30, 0);
    // Past the moment the battle takes the player over, which sets the crosshair for the weapon in his hands.
    stepSeconds(0.6f);
    auto& crosshair = rig.require<qx_SimpleCrosshair>();
    ASSERT_FALSE(crosshair.Hide);

    writeContent("Prefab/Model/Figure/Stand.yaml", "{children: [{name: WeaponMount, position: [0.2, 1.3, 0.3]}]}");
    writeContent("Prefab/Test/Avatar.yaml", "{template: Prefab/Model/Player/Remote/Avatar, with: {figure: Stand}}");
    SceneObject& avatar = instantiate("Prefab/Test/Avatar", {0, 0, 0}, kNoRotation);
    step();
    qx_PlayerEventHandler& player = avatar.require<qx_PlayerEventHandler>();
    for (const int weapon : {21, 11}) {
        ASSERT_TRUE(player.SetWeapon.TryStart(weapon));
        ASSERT_TRUE(stepUntil([&] { return player.CurrentWeaponWielded.get() && !player.SetWeapon.active(); }, 3));
        EXPECT_FALSE(crosshair.Hide) << "the avatar took up weapon " << weapon;
        stepSeconds(0.5f);
    }

    auto& shooter = avatar.child("Weapons/M4").require<qx_Shooter>();
    shooter.firePositionProvider = [] { return Vec3(0.2f, 1.3f, 0.5f); };
    shooter.fireRotationProvider = [] { return kNoRotation; };
    for (const int layer : {qx_Layer::Monster, qx_Layer::Default}) {
        SCOPED_TRACE(layer);
        auto& target = build(fmt::format("{{position: [0.2, 1.3, 8], layer: {}, components: [SphereCollider: "
                                         "{{radius: 0.6}}, qx_DamageHandler]}}",
                                         layer))
                           .require<qx_DamageHandler>();
        step();
        ASSERT_TRUE(player.Fire.attempt());
        step(2);
        EXPECT_LT(target.CurrentHealth(), Tenths(10)) << "the shot struck";
        EXPECT_LT(crosshair.hitAlpha, 0) << "the local player hit nothing";
        target.object().destroyNow();
        stepSeconds(0.5f);
    }

    const int reloads = BattleMgr::getInstance().reloadCount;
    player.Reload.forceStart();
    ASSERT_TRUE(stepUntil([&] { return !player.Reload.active(); }, 5));
    EXPECT_EQ(BattleMgr::getInstance().reloadCount, reloads);
}

/// One press of the trigger with each kind of weapon at a target straight ahead, and the least that it must take.
TEST_F(PlayerRigTest, EachKindOfWeaponHurtsATargetAheadByItsOwnRules) {
    const struct {
        const char* item;
        float distance;
        float least;
    } cases[] = {{"M4", 20, 2.5f},      {"Smg", 15, 2},         {"Pistol", 15, 2.4f},
                 {"PumpShotgun", 4, 3}, {"Sniper", 60, 8},      {"RPG-7", 12, 1},
                 {"Knife", 1.2f, 5.2f}, {"Flamethrower", 5, 1}, {"Minigun", 20, 2}};
    float x = -40;
    for (const auto& shot : cases) {
        x += 9;
        SceneObject& rig = spawn({x, 0, 0});
        const Handle<qx_DamageHandler> target =
            &build(fmt::format("{{position: [{}, 1.6, {}], components: [SphereCollider: {{radius: 0.6}}, "
                               "qx_DamageHandler]}}",
                               x, shot.distance))
                 .require<qx_DamageHandler>();
        arm(rig, shot.item, 200, 0);
        stepSeconds(0.6f);
        Controls::press(Button::Attack);
        step();
        Controls::release(Button::Attack);
        stepSeconds(1.5f);
        // A target that has been killed is gone.
        EXPECT_LE(target ? target->CurrentHealth().value() : 0, 10 - shot.least) << shot.item;
        rig.destroyNow();
        if (target) target->object().destroyNow();
    }
}

/// A monster flinches at what hits it: a blast or a grenade always, the player's weapon unless the monster is a
/// giant, which flinches only at a headshot, a shotgun, a sniper rifle or a blade.
TEST_F(PlayerRigTest, AMonsterFlinchesAtWhatHitsItAndAGiantOnlyAtTheHeaviestBlows) {
    constexpr int kGiant = MonsterDamageHandler::kGiant;
    const struct {
        const char* held;
        const char* source;
        int monsterType;
        bool headshot;
        bool flinches;
    } cases[] = {
        {"M4", "", 1, false, true},
        {"M4", "", kGiant, false, false},
        {"M4", "", kGiant, true, true},
        {"PumpShotgun", "", kGiant, false, true},
        {"Sniper", "", kGiant, false, true},
        {"Knife", "", kGiant, false, true},
        {"M4", "blast", kGiant, false, true},
        {"M4", "Grenade", kGiant, false, true},
        {"M4", "Incendiary Grenade", kGiant, false, true},
        {"M4", "Smoke Grenade", 1, false, false},
    };
    PlayerDataMgr::getInstance().settingVo = std::make_unique<SettingVo>();
    float x = -40;
    for (const auto& hit : cases) {
        SCOPED_TRACE(testing::Message() << hit.held << " " << hit.source << " on type " << hit.monsterType);
        x += 8;
        SceneObject& rig = spawn({x, 0, 0});
        arm(rig, hit.held, 5, 5);
        leadBattle(rig);
        SceneObject& body = build(fmt::format(
            "{{position: [{}, 0, 4], layer: Monster, components: [CapsuleCollider: {{center: [0, 0.9, 0], radius: "
            "0.3, height: 1.8}}, NavAgent, Monster, MonsterDamageHandler]}}",
            x));
        auto& monster = body.require<Monster>();
        monster.monsterPo.type = hit.monsterType;
        auto& health = body.require<MonsterDamageHandler>();
        health.setMaxHealth(100);
        health.setCurrentHealth(100);
        step();

        SceneObject* source = &rig;
        if (std::string_view(hit.source) == "blast") {
            source = &build("{position: [500, 0, 500], components: [qx_Explosion: {Radius: 0.1, Damage: 0}]}");
        } else if (*hit.source) {
            source = &build("{position: [500, 0, 500]}");
            source->add<WeaponIconTip>().weaponIcon = hit.source;
        }
        health.isHeadshot = hit.headshot;
        health.Damage(qx_DamageInfo(1, source, &rig, DamageType::Bullet));
        EXPECT_EQ(monster.fms->currentState() == CharacterStateType::HIT, hit.flinches);
        EXPECT_FLOAT_EQ(health.CurrentHealth().value(), 99) << "the hit counts whether it flinches or not";
        rig.destroyNow();
        body.destroyNow();
    }
    PlayerDataMgr::getInstance().settingVo.reset();
}

/// What the kill feed hears.
struct FeedListener : Tracked {
    FeedListener() {
        MessagerMgr::getInstance().addMessageLister(this, MsgType::ADD_KILL_INFO_LIST, {this, &FeedListener::take});
    }
    void take(MsgSender, const MsgArgs* args) { entries.push_back(args->get<KillInfoVo>()); }
    std::vector<KillInfoVo> entries;
};

/// A monster's death scores for the player and shows in the feed under the weapon that killed it; a blade or a shotgun
/// knocks it over, a grenade counts as an explosive kill, a killer that no bot could see makes no entry, and the body
/// leaves the minimap.
TEST_F(PlayerRigTest, AMonstersDeathScoresFallsByTheWeaponAndShowsInTheFeedWhenThePlayerKilledIt) {
    const struct {
        const char* held;
        const char* tip;
        bool byPlayer;
        bool headshot;
        const char* fall;
        const char* feedWeapon;
    } cases[] = {
        {"M4", "", true, true, AnimationType::Death, "M4"},
        {"Knife", "", true, false, AnimationType::Death_Shooting, "Knife"},
        {"PumpShotgun", "", true, false, AnimationType::Death_Shooting, "Breacher"},
        {"Knife", "Grenade", true, false, AnimationType::Death, "Grenade"},
        {"M4", "", false, false, AnimationType::Death, nullptr},
    };
    PlayerDataMgr::getInstance().settingVo = std::make_unique<SettingVo>();
    BattleMgr& battle = BattleMgr::getInstance();
    battle.reset();
    FeedListener feed;
    float x = -40;
    int kills = 0;
    for (const auto& death : cases) {
        SCOPED_TRACE(testing::Message() << death.held << " " << death.tip);
        x += 8;
        SceneObject& rig = spawn({x, 0, 0});
        arm(rig, death.held, 5, 5);
        leadBattle(rig);
        SceneObject& body = instantiate("Prefab/Model/Monster/Walker", {x, 0, 30}, kNoRotation);
        auto& monster = body.require<Monster>();
        step();

        SceneObject* killer = death.byPlayer ? &rig : &build("{position: [500, 0, 500]}");
        SceneObject* source = killer;
        if (*death.tip) {
            source = &build("{position: [500, 0, 500]}");
            source->add<WeaponIconTip>().weaponIcon = death.tip;
        }
        const std::size_t entries = feed.entries.size();
        const int explosiveKills = battle.explosiveKill;
        const int headShots = battle.headShots;
        auto& health = body.require<MonsterDamageHandler>();
        health.isHeadshot = death.headshot;
        ASSERT_TRUE(monster.mapItem && monster.mapItem->shown);
        health.Damage(qx_DamageInfo(20, source, killer, DamageType::Bullet));
        ASSERT_TRUE(stepUntil([&] { return monster.isDie; }, 1));
        EXPECT_FALSE(monster.mapItem->shown) << "a body is no enemy to look for on the minimap";

        EXPECT_EQ(monster.currDieAction, death.fall);
        EXPECT_EQ(battle.kills, ++kills);
        EXPECT_EQ(battle.teamSocre[0], kills);
        EXPECT_EQ(battle.headShots - headShots, death.headshot ? 1 : 0);
        EXPECT_EQ(battle.explosiveKill - explosiveKills, std::string_view(death.tip) == "Grenade" ? 1 : 0);
        if (death.feedWeapon) {
            ASSERT_EQ(feed.entries.size(), entries + 1);
            EXPECT_EQ(feed.entries.back().weapon, death.feedWeapon);
            EXPECT_EQ(feed.entries.back().headshot, death.headshot);
            EXPECT_TRUE(feed.entries.back().myteamKill);
        } else {
            EXPECT_EQ(feed.entries.size(), entries);
        }
        rig.destroyNow();
        body.destroyNow();
    }
    EXPECT_EQ(battle.killInARow, kills) << "the player never died between the kills";
    PlayerDataMgr::getInstance().settingVo.reset();
}

/// An incendiary's blast hurts nobody: its fire does. The fire names the incendiary, so that what it burns catches
/// alight and what it kills is an explosive kill under the incendiary's name.
TEST_F(PlayerRigTest, AnIncendiarysFireSetsAMonsterAlightAndItsKillIsAnExplosiveOne) {
    PlayerDataMgr::getInstance().settingVo = std::make_unique<SettingVo>();
    PlayerDataMgr::getInstance().settingVo->graphicsQuality = QualityLevel::High;
    BattleMgr& battle = BattleMgr::getInstance();
    battle.reset();
    FeedListener feed;
    SceneObject& rig = spawn();
    ASSERT_TRUE(rig.require<qx_PlayerInventory>().TryGiveItem(*ItemType::find("Incendiary")));
    stepSeconds(0.6f);
    leadBattle(rig);
    battle.notSwitchThrowable = false;
    ASSERT_TRUE(hub(rig).SetWeapon.TryStart(41));
    ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponWielded.get() && !hub(rig).SetWeapon.active(); }, 3));
    Controls::press(Button::Attack);
    step();
    Controls::release(Button::Attack);
    const auto lit = [] {
        const std::vector<SceneObject*> roots = World::roots();
        const auto fire = std::ranges::find_if(roots, [](const SceneObject* root) { return root->get<FireMove>(); });
        return fire == roots.end() ? nullptr : *fire;
    };
    ASSERT_TRUE(stepUntil([&] { return lit() != nullptr; }, 6)) << "the incendiary never went off";

    SceneObject& body = instantiate("Prefab/Model/Monster/Walker", lit()->position() + Vec3(0, 0, 2), kNoRotation);
    const auto& monster = body.require<Monster>();
    ASSERT_TRUE(stepUntil([&] { return monster.isDie; }, 3));
    EXPECT_FALSE(body.getAllInChildren<MeshEmitter>().empty()) << "it died without catching alight";
    EXPECT_EQ(battle.kills, 1);
    EXPECT_EQ(battle.explosiveKill, 1);
    ASSERT_EQ(feed.entries.size(), 1u);
    EXPECT_EQ(feed.entries.back().weapon, "Incendiary Grenade");
    PlayerDataMgr::getInstance().settingVo.reset();
}

TEST_F(PlayerRigTest, AStrongScopeTakesThePlaceOfTheWeaponWhileZoomingAndAWeakOneNever) {
    SceneObject& rig = spawn();
    arm(rig, "Sniper", 4, 10);
    SceneObject& sniper = rig.child("FPSCamera/WeaponCamera/Weapons/Sniper");
    WeaponZoom& scope = scopeOn(rig, 8);
    SceneObject& model = *sniper.require<qx_FPWeapon>().model();
    step();

    const auto shown = [&] { return model.getInChildren<Renderer>() != nullptr; };
    hub(rig).Zoom.TryStart();
    stepSeconds(0.3f);
    EXPECT_TRUE(WeaponZoom::IsZoom);
    EXPECT_FALSE(shown());
    ASSERT_TRUE(hub(rig).Zoom.TryStop());
    step(2);
    EXPECT_FALSE(WeaponZoom::IsZoom);
    EXPECT_TRUE(shown());

    // A reload while zoomed shows the weapon reloading, and the scope comes back once it is done.
    hub(rig).Zoom.TryStart();
    stepSeconds(0.3f);
    ASSERT_TRUE(WeaponZoom::IsZoom);
    ASSERT_TRUE(hub(rig).Reload.TryStart());
    step(2);
    EXPECT_FALSE(WeaponZoom::IsZoom);
    EXPECT_TRUE(shown());
    ASSERT_TRUE(stepUntil([&] { return !hub(rig).Reload.active(); }, 8));
    step(2);
    EXPECT_TRUE(WeaponZoom::IsZoom);
    EXPECT_FALSE(shown());
    ASSERT_TRUE(hub(rig).Zoom.TryStop());
    step(2);

    scope.ThresholdFOV = 35;
    hub(rig).Zoom.TryStart();
    step(2);
    EXPECT_FALSE(WeaponZoom::IsZoom);
    EXPECT_TRUE(shown());

    scope.ThresholdFOV = 8;
    step(2);
    ASSERT_TRUE(WeaponZoom::IsZoom);
    rig.destroyNow();
    EXPECT_FALSE(WeaponZoom::IsZoom) << "leaving the battle through the scope leaves no scope behind";
}

/// The scope's picture is as tall as the screen and more; what of a wide screen lies beside it is masked. It lies
/// under the canvases, so that a phone's touch controls, among them the button that ends the zoom, stay in sight.
class ScopeOnScreenTest : public PlayerRigTest, public testing::WithParamInterface<PixelSize> {
protected:
    ScopeOnScreenTest() : PlayerRigTest({.window = {"Test", GetParam(), true}}) {}
};

TEST_P(ScopeOnScreenTest, TheScopeCoversTheWholeScreen) {
    SceneObject& rig = spawn();
    arm(rig, "Sniper", 5, 10);
    scopeOn(rig, 8).CrosshairZoom = "Image/scope_realistic";
    hub(rig).Zoom.TryStart();
    stepSeconds(0.3f);
    ASSERT_TRUE(WeaponZoom::IsZoom);

    const PixelSize screen = Screen::size();
    const auto covered = [](Vec2 point) {
        return std::ranges::any_of(ui::Gui::drawings(), [&](const ui::Gui::Drawing& drawing) {
            return drawing.layer == ui::GuiLayer::Back && drawing.rect.contains(point);
        });
    };
    for (int column = 0; column <= 40; ++column) {
        const float x = static_cast<float>(screen.width - 1) * static_cast<float>(column) / 40;
        for (const float y : {0.f, static_cast<float>(screen.height) / 2, static_cast<float>(screen.height - 1)})
            EXPECT_TRUE(covered({x, y})) << x << ", " << y;
    }
    hub(rig).Zoom.TryStop();
    rig.destroyNow();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScopeOnScreenTest,
                         testing::Values(PixelSize{1024, 768}, PixelSize{1920, 1080}, PixelSize{2400, 1080}));

/// The option panel disables the scope while it is open, and a death or a switch may put the weapon away at once.
TEST_F(PlayerRigTest, AScopeThatIsDisabledOrPutAwayNeverLeavesItsWeaponHiddenOrItsPictureUp) {
    SceneObject& rig = spawn();
    arm(rig, "Sniper", 5, 10);
    SceneObject& sniper = rig.child("FPSCamera/WeaponCamera/Weapons/Sniper");
    WeaponZoom& scope = scopeOn(rig, 8);
    SceneObject& model = *sniper.require<qx_FPWeapon>().model();
    const auto shown = [&] { return model.getInChildren<Renderer>() != nullptr; };
    step();

    // The zoom ends while the panel is open: the weapon is back once the panel closes.
    hub(rig).Zoom.TryStart();
    stepSeconds(0.3f);
    ASSERT_TRUE(WeaponZoom::IsZoom);
    WeaponZoom::enableAll(rig, false);
    step();
    EXPECT_TRUE(WeaponZoom::IsZoom) << "a disabled scope changes nothing";
    hub(rig).Zoom.forceStop();
    step();
    WeaponZoom::enableAll(rig, true);
    step();
    EXPECT_FALSE(WeaponZoom::IsZoom);
    EXPECT_TRUE(shown());

    // The weapon is put away in the middle of a zoom, before its scope has seen the zoom end.
    hub(rig).Zoom.TryStart();
    stepSeconds(0.3f);
    ASSERT_TRUE(WeaponZoom::IsZoom);
    sniper.setActive(false);
    EXPECT_FALSE(WeaponZoom::IsZoom);
    sniper.setActive(true);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(scope.enabled());
}

TEST_F(PlayerRigTest, EachWeaponMountsItsOwnSightOnceHoweverOftenThePlayerSwitches) {
    // A bag with a rifle and a pistol, each with the same sight, which each of them carries at its own height.
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    data.playerDataVo = std::make_unique<PlayerDataVo>();
    data.settingVo = std::make_unique<SettingVo>();
    data.curBagId = 1;
    data.playerDataVo->bagWeaponListDic[1] = {{1, {11}}, {2, {6}}};
    data.playerDataVo->weaponSightListDic[1] = {2003, 2003, 0, 0};
    CustomizeMgr::getInstance().customizeList.clear();
    CustomizeMgr::getInstance().loadData();

    SceneObject& rig = spawn();
    stepSeconds(0.6f);
    leadBattle(rig);
    auto& inventory = rig.require<qx_PlayerInventory>();
    const auto aim = [&](const char* weapon) {
        return *rig.child(std::string("FPSCamera/WeaponCamera/Weapons/") + weapon)
                    .require<qx_FPWeapon>()
                    .states.value<Vec3>("Zoom", "PositionOffset");
    };
    const Vec3 rifleAim = aim("M4");
    const Vec3 pistolAim = aim("Pistol");
    for (const char* item : {"Pistol", "M4"}) {
        const ItemType& type = *ItemType::find(item);
        ASSERT_TRUE(inventory.TryGiveItem(type));
        inventory.TryGiveUnits(*type.Unit, 100);
    }
    ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponIndex.get() == 11 && !hub(rig).SetWeapon.active(); }, 3));
    const auto switchTo = [&](int index) {
        bool started = false;
        ASSERT_TRUE(stepUntil([&] { return started = started || hub(rig).SetWeapon.TryStart(index); }, 3)) << index;
    };

    // Back and forth, the second time as soon as the hands are free.
    for (int round = 0; round < 3; ++round) {
        switchTo(6);
        switchTo(11);
        stepSeconds(1);
    }
    switchTo(6);
    stepSeconds(1);
    // Each sight's axis comes down onto the line of the weapon's own sights, once.
    EXPECT_NEAR(aim("M4").y - rifleAim.y, -0.005f, 1e-4f);
    EXPECT_NEAR(aim("M4").z - rifleAim.z, -0.04f, 1e-4f);
    EXPECT_NEAR(aim("Pistol").y - pistolAim.y, -0.005f - 0.023f, 1e-4f);
    EXPECT_NEAR(aim("Pistol").z - pistolAim.z, -0.04f, 1e-4f);
    SceneController::instance = nullptr;
    data.playerDataVo.reset();
    data.settingVo.reset();
}

/// The touch controls of a battle with the player at their centre, on a touch screen.
class TouchBattleTest : public PlayerRigTest {
protected:
    TouchBattleTest() {
        data.playerDataVo = std::make_unique<PlayerDataVo>();
        data.settingVo = std::make_unique<SettingVo>();
        data.playerDataVo->bagWeaponListDic[1] = {};
        data.curBagId = 1;
        Controls::setTouchScreen(true);
        SceneObject& scene = SceneObject::create("Battle");
        scene.setActive(false);
        SceneController::instance = &scene.add<SceneController>();
    }
    ~TouchBattleTest() override {
        Controls::setTouchScreen(false);
        SceneController::instance = nullptr;
        data.playerDataVo.reset();
        data.settingVo.reset();
    }

    /// A rig that the battle has taken; the first one gets the touch controls, as the battle makes them.
    SceneObject& hero() {
        SceneObject& rig = spawn();
        stepSeconds(0.6f);
        SceneController::instance->hero = rig.get<qx_FPController>();
        if (!panel) panel = &instantiate("Prefab/UI/UIRootMobile");
        return rig;
    }
    /// With a weapon in hand.
    SceneObject& hero(const char* weapon) {
        SceneObject& rig = hero();
        arm(rig, weapon, 10, 10);
        return rig;
    }
    void finger(TouchPhase phase, Vec2 at) {
        Input::post(TouchEvent{1, phase, at});
        step();
    }
    bool shows(const char* control) const { return panel->findDescendant(control)->activeSelf(); }
    /// Whether the player has a control before him: shown, not faded away, and, for a button, taking the finger
    /// that taps its middle.
    bool offered(const char* name) const {
        const SceneObject& control = *panel->findDescendant(name);
        if (!control.active()) return false;
        for (const ui::Group* fade : control.getAll<ui::Group>()) {
            if (fade->alpha <= 0) return false;
        }
        if (!control.get<TouchButton>()) return true;
        ui::arrangeAll();
        const SceneObject* hit = ui::objectAt(ui::Placement::of(control).screenRect().center());
        while (hit && hit != &control) hit = hit->parent();
        return hit != nullptr;
    }

    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    BattleMgr& battle = BattleMgr::getInstance();
    SceneObject* panel = nullptr;
};

/// Each press of the throwable control takes up the bag's next throwable that still has one to throw, in the bag's
/// order and round again; that press alone may take one up, so no other control reaches a throwable after it.
TEST_F(TouchBattleTest, TheThrowableControlTakesUpTheBagsThrowablesInTurnPassingOneUsedUp) {
    constexpr int kGrenade = 8;
    constexpr int kFlashbang = 42;
    data.playerDataVo->bagWeaponListDic[1] = {{1, {11}}, {4, {kGrenade, 43, kFlashbang}}};
    SceneObject& rig = hero("M4");
    auto& items = SceneController::instance->object().add<qx_MPItemList>();
    items.ItemTypes.clear();
    for (const char* item : {"M4", "Grenade", "Smoke", "Flashbang"}) items.ItemTypes.push_back(ItemType::find(item));
    auto& inventory = rig.require<qx_PlayerInventory>();
    for (const char* item : {"Grenade", "Smoke", "Flashbang"})
        ASSERT_TRUE(inventory.TryGiveItem(*ItemType::find(item)));
    ASSERT_TRUE(qx_MPItemList::TryGiveItem(&rig, *ItemType::find("Smoke"), 0));
    const auto settled = [&] { return hub(rig).CurrentWeaponWielded.get() && !hub(rig).SetWeapon.active(); };

    battle.throwableIndex = 0;
    // The kit lets a switch follow the last one only after a short pause.
    const auto press = [&] {
        stepSeconds(0.3f);
        battle.switchThrowable();
    };
    for (const int expected : {kGrenade, kFlashbang, kGrenade, kFlashbang}) {
        press();
        ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponIndex.get() == expected && settled(); }, 3))
            << "expected weapon " << expected << ", holds " << hub(rig).CurrentWeaponIndex.get();
    }

    stepSeconds(0.3f);
    ASSERT_TRUE(hub(rig).SetWeapon.TryStart(11));
    ASSERT_TRUE(stepUntil(settled, 3));
    stepSeconds(0.3f);
    EXPECT_FALSE(hub(rig).SetWeapon.TryStart(kGrenade)) << "a slot key took up a throwable";
    press();
    EXPECT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponIndex.get() == kGrenade && settled(); }, 3))
        << "the turn starts again after the last";
}

/// The throwable button counts the throwables of the bag in use that the player still holds.
TEST_F(TouchBattleTest, TheThrowableCountFollowsAChangeOfBag) {
    data.playerDataVo->bagWeaponListDic[1] = {{1, {11}}, {4, {8, 42}}};
    data.playerDataVo->bagWeaponListDic[2] = {{1, {11}}, {4, {41, 8}}};
    auto& inventory = hero().require<qx_PlayerInventory>();
    for (const char* item : {"Grenade", "Incendiary"}) ASSERT_TRUE(inventory.TryGiveItem(*ItemType::find(item)));
    auto& controls = panel->require<qx_UIContextualControls>();
    step();

    controls.refThrowableNum();
    EXPECT_EQ(controls.m_ThrowableNumLabel->text, "1");
    data.curBagId = 2;
    controls.refThrowableNum();
    EXPECT_EQ(controls.m_ThrowableNumLabel->text, "2");

    // Without a profile the label stays as it was.
    data.playerDataVo.reset();
    controls.refThrowableNum();
    EXPECT_EQ(controls.m_ThrowableNumLabel->text, "2");
}

/// The throwable button is there only while something can be thrown: not in a battle that hands out none (an arms
/// race gives the ladder's weapon alone), nor with a bag that has none or whose throwables are all gone.
TEST_F(TouchBattleTest, TheThrowableButtonShowsOnlyWithSomethingToThrow) {
    constexpr int kGrenade = 8;
    constexpr int kFlashbang = 42;
    const struct {
        std::vector<int> bagThrowables;
        std::vector<const char*> held;
        bool offered;
        const char* count;
    } cases[] = {{{kGrenade}, {"Grenade"}, true, "1"},
                 {{kGrenade, kFlashbang}, {"Flashbang"}, true, "1"},
                 {{kGrenade, kFlashbang}, {}, false, "0"},
                 {{}, {}, false, "0"}};
    auto& inventory = hero("M4").require<qx_PlayerInventory>();
    for (const auto& c : cases) {
        data.playerDataVo->bagWeaponListDic[1] = {{1, {11}}, {4, c.bagThrowables}};
        // As a spawn hands out the weapons: the inventory is cleared first.
        inventory.clear();
        for (const char* item : c.held) ASSERT_TRUE(inventory.TryGiveItem(*ItemType::find(item)));
        step(61);
        EXPECT_EQ(offered("ThrowableButton"), c.offered) << c.bagThrowables.size() << " " << c.held.size();
        EXPECT_EQ(panel->require<qx_UIContextualControls>().m_ThrowableNumLabel->text, c.count);
    }
}

/// A dead player's fighting controls make way for the killer's view and panel until he is back; his health, the
/// menu stay. The layout editor still shows them all to be placed.
TEST_F(TouchBattleTest, ADeadPlayersFightingControlsGoUntilHeIsBack) {
    data.playerDataVo->bagWeaponListDic[1] = {{1, {11}}, {4, {8}}};
    SceneObject& rig = hero("M4");
    ASSERT_TRUE(rig.require<qx_PlayerInventory>().TryGiveItem(*ItemType::find("Grenade")));
    SceneController::instance->uiRootMobile = panel;
    stepSeconds(3);
    const char* fighting[] = {"Stick",     "AttackButton", "JumpButton",      "ReloadButton",   "ZoomButton",
                              "RunButton", "CrouchButton", "ThrowableButton", "WeaponSwitcher", "AmmoLabel"};
    const char* staying[] = {"HealthLabel", "MenuButton"};
    const auto expectOffered = [&](bool fightingOffered, const char* when) {
        for (const char* control : fighting) EXPECT_EQ(offered(control), fightingOffered) << control << " " << when;
        for (const char* control : staying) EXPECT_TRUE(offered(control)) << control << " " << when;
    };
    expectOffered(true, "alive");

    health(rig).Damage(Tenths(10));
    step(2);
    ASSERT_TRUE(hub(rig).Dead.active());
    expectOffered(false, "dead");
    BattleView& view = BattleView::getInstance();
    view.Open();
    view.optionMenu();
    view.onCustomButtonClick();
    step(2);
    for (const char* control : fighting) {
        const SceneObject& object = *panel->findDescendant(control);
        for (const ui::Group* fade : object.getAll<ui::Group>())
            EXPECT_GT(fade->alpha, 0) << control << " is not there to be placed";
    }
    view.onExitCustomClick();
    view.optionMenu();
    step(2);

    health(rig).Reset();
    step(2);
    ASSERT_FALSE(hub(rig).Dead.active());
    ASSERT_TRUE(rig.require<qx_PlayerInventory>().TryGiveItem(*ItemType::find("Grenade")));
    step(2);
    expectOffered(true, "back");
    view.object().destroyNow();
    rig.destroyNow();
}

/// A tap on the weapon scroller goes to the next weapon held, in the order of the weapons' names whatever their case.
TEST_F(TouchBattleTest, ATapOnTheScrollerGoesThroughTheWeaponsHeldByTheirNamesWhateverTheirCase) {
    SceneObject& rig = hero();
    auto& inventory = rig.require<qx_PlayerInventory>();
    auto& scroller = *panel->findDescendant("Scroller")->get<qx_UITouchWeaponSwitcher>();
    for (const char* item : {"Knife", "RPG-7", "Revolver"}) ASSERT_TRUE(inventory.TryGiveItem(*ItemType::find(item)));
    const auto wield = [&](const char* name) {
        ASSERT_TRUE(
            stepUntil([&] { return hub(rig).CurrentWeaponName.get() == name && !hub(rig).SetWeapon.active(); }, 3))
            << name;
    };
    ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponWielded.get() && !hub(rig).SetWeapon.active(); }, 3));
    for (const char* name : {"RPG-7", "Revolver", "Knife"}) {
        bool taken = hub(rig).CurrentWeaponName.get() == name;
        ASSERT_TRUE(stepUntil([&] { return taken = taken || hub(rig).SetWeaponByName.attempt(name); }, 3)) << name;
        wield(name);
    }
    for (const char* next : {"Revolver", "RPG-7", "Knife"}) {
        stepSeconds(0.3f);
        scroller.onClick(ui::Pointer{});
        wield(next);
    }
}

/// From the first moment of a life the scroller goes through what the player carries, past the grenade that only its
/// own button takes up.
TEST_F(TouchBattleTest, ATapOnTheScrollerGoesToACarriedWeaponNeverHeldBeforeAndPassesTheGrenadeBy) {
    SceneObject& rig = hero("M4");
    auto& inventory = rig.require<qx_PlayerInventory>();
    for (const char* item : {"Knife", "Grenade"}) ASSERT_TRUE(inventory.TryGiveItem(*ItemType::find(item)));
    auto& scroller = *panel->findDescendant("Scroller")->get<qx_UITouchWeaponSwitcher>();
    ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponWielded.get() && !hub(rig).SetWeapon.active(); }, 3));
    ASSERT_EQ(hub(rig).CurrentWeaponName.get(), "M4");
    for (const char* next : {"Knife", "M4"}) {
        stepSeconds(0.3f);
        scroller.onClick(ui::Pointer{});
        EXPECT_TRUE(
            stepUntil([&] { return hub(rig).CurrentWeaponName.get() == next && !hub(rig).SetWeapon.active(); }, 3))
            << next << ", in hand: " << hub(rig).CurrentWeaponName.get();
    }
}

/// Under automatic fire a plain firearm needs no fire button, a sniper rifle does; the scope's call for the left fire
/// button counts only while the player has not chosen to have it always.
TEST_F(TouchBattleTest, TheFireButtonsFollowAutomaticFireAndTheScope) {
    const struct {
        const char* weapon;
        bool autoFire;
        bool fireButton;
    } cases[] = {{"M4", true, false}, {"Sniper", true, true}, {"M4", false, true}};
    for (const auto& c : cases) {
        SceneObject& rig = hero(c.weapon);
        battle.isAutoFire = c.autoFire;
        step(61);
        EXPECT_EQ(shows("AttackButton"), c.fireButton) << c.weapon << " " << c.autoFire;
        rig.destroyNow();
    }
    battle.isAutoFire = false;

    SceneObject& rig = hero("Sniper");
    MessagerMgr& bus = MessagerMgr::getInstance();
    bus.sendMessage(nullptr, MsgType::SHOW_LEFT_FIRE_BUTTON, true);
    step(61);
    EXPECT_TRUE(shows("LeftFireButton")) << "it stays up until the scope takes it down";
    bus.sendMessage(nullptr, MsgType::SHOW_LEFT_FIRE_BUTTON, false);
    EXPECT_FALSE(shows("LeftFireButton"));
    battle.isLeftFireBtn = true;
    step(61);
    bus.sendMessage(nullptr, MsgType::SHOW_LEFT_FIRE_BUTTON, false);
    EXPECT_TRUE(shows("LeftFireButton")) << "the player's choice wins over the scope";
    battle.isLeftFireBtn = false;
    rig.destroyNow();
}

/// The layout editor shows every control to be placed, and automatic fire does not take the fire buttons away from
/// it; once it closes they follow the setting again.
TEST_F(TouchBattleTest, TheFireButtonsStayToBePlacedUnderAutomaticFire) {
    SceneObject& rig = hero("M4");
    SceneController::instance->uiRootMobile = panel;
    battle.isAutoFire = true;
    battle.isLeftFireBtn = true;
    step(61);
    ASSERT_FALSE(shows("AttackButton"));
    BattleView& view = BattleView::getInstance();
    view.Open();
    view.optionMenu();
    view.onCustomButtonClick();
    step(121);
    EXPECT_TRUE(shows("AttackButton"));
    EXPECT_TRUE(shows("LeftFireButton"));

    view.onExitCustomClick();
    view.optionMenu();
    step(61);
    EXPECT_FALSE(shows("AttackButton"));
    EXPECT_FALSE(shows("LeftFireButton"));
    battle.isAutoFire = false;
    battle.isLeftFireBtn = false;
    view.object().destroyNow();
    rig.destroyNow();
}

/// A pause through either menu button leaves a scope that is still up without the HUD over its picture; the HUD
/// comes back with the end of the zoom.
TEST_F(TouchBattleTest, APauseEndedWhileTheScopeIsUpLeavesTheHudAwayUntilTheZoomEnds) {
    SceneObject& rig = hero("Sniper");
    SceneController::instance->uiRootMobile = panel;
    scopeOn(rig, 8);
    ASSERT_TRUE(stepUntil([&] { return hub(rig).CurrentWeaponWielded.get() && !hub(rig).SetWeapon.active(); }, 3));
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
    BattleView& view = BattleView::getInstance();
    view.Open();
    const SceneObject& bar = view.gameStatBar->object();
    auto& touch = panel->require<qx_KorvexMobileDemo>();
    const std::function<void()> pauses[] = {[&] { touch.ToggleMenu(); }, [&] { view.optionMenu(); }};
    for (const auto& pause : pauses) {
        hub(rig).Zoom.forceStart();
        step(2);
        ASSERT_TRUE(WeaponZoom::IsZoom);
        ASSERT_FALSE(bar.activeSelf());
        pause();
        step(2);
        pause();
        // The zoom goes on where the pause let it, and where it did not the scope comes down of itself.
        hub(rig).Zoom.forceStart();
        step(2);
        EXPECT_TRUE(WeaponZoom::IsZoom);
        EXPECT_FALSE(bar.activeSelf());
        hub(rig).Zoom.forceStop();
        step(2);
        EXPECT_FALSE(WeaponZoom::IsZoom);
        EXPECT_TRUE(bar.activeSelf());
    }
    qx_TimeUtility::setPaused(false);
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
    view.object().destroyNow();
    rig.destroyNow();
}

/// The stick pushed to its forward edge makes the player run, unless the player has turned that off or carries a
/// minigun; the run ends when the finger lifts.
TEST_F(TouchBattleTest, TheStickAtItsForwardEdgeRunsUnlessTurnedOffOrWithAMinigun) {
    const struct {
        const char* weapon;
        bool crouchRun;
        bool runs;
    } cases[] = {{"M4", true, true}, {"Minigun", true, false}, {"M4", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.weapon, c.crouchRun));
        SceneObject& rig = hero(c.weapon);
        battle.isCrouchRun = c.crouchRun;
        ui::arrangeAll();
        const Vec2 centre = ui::Placement::of(*panel->findDescendant("Stick")).screenRect().center();
        finger(TouchPhase::Began, centre);
        finger(TouchPhase::Moved, centre - Vec2(0, 100));
        finger(TouchPhase::Moved, centre - Vec2(0, 200));
        EXPECT_EQ(hub(rig).Run.active(), c.runs);
        EXPECT_EQ(qx_UITouchController::isJoystickRun, c.runs);
        finger(TouchPhase::Ended, centre - Vec2(0, 200));
        EXPECT_FALSE(hub(rig).Run.active());
        EXPECT_FALSE(qx_UITouchController::isJoystickRun);
        rig.destroyNow();
    }
    battle.isCrouchRun = true;
}

/// The crouch button is a toggle: a run begun by the stick stands the player up for good, not only until the next
/// frame.
TEST_F(TouchBattleTest, TheStickAtItsForwardEdgeStandsACrouchingPlayerUpToRun) {
    SceneObject& rig = hero("M4");
    ui::arrangeAll();
    const Vec2 crouch = ui::Placement::of(*panel->findDescendant("CrouchButton")).screenRect().center();
    Input::post(TouchEvent{2, TouchPhase::Began, crouch});
    step();
    Input::post(TouchEvent{2, TouchPhase::Ended, crouch});
    stepSeconds(0.6f);
    ASSERT_TRUE(hub(rig).Crouch.active());

    const Vec2 centre = ui::Placement::of(*panel->findDescendant("Stick")).screenRect().center();
    finger(TouchPhase::Began, centre);
    finger(TouchPhase::Moved, centre - Vec2(0, 100));
    finger(TouchPhase::Moved, centre - Vec2(0, 200));
    stepSeconds(0.5f);
    EXPECT_TRUE(hub(rig).Run.active());
    EXPECT_FALSE(hub(rig).Crouch.active()) << "the crouch toggle crouched the player again";
    finger(TouchPhase::Ended, centre - Vec2(0, 200));
    stepSeconds(0.6f);
    EXPECT_FALSE(hub(rig).Crouch.active());

    // The next tap crouches again at once.
    Input::post(TouchEvent{2, TouchPhase::Began, crouch});
    step();
    Input::post(TouchEvent{2, TouchPhase::Ended, crouch});
    step();
    EXPECT_TRUE(hub(rig).Crouch.active());
}

/// A death stands the player up, and the crouch toggle with him: he comes back on his feet.
TEST_F(TouchBattleTest, APlayerWhoDiesCrouchedComesBackStanding) {
    SceneObject& rig = hero("M4");
    stepSeconds(3);
    ui::arrangeAll();
    const Vec2 crouch = ui::Placement::of(*panel->findDescendant("CrouchButton")).screenRect().center();
    Input::post(TouchEvent{2, TouchPhase::Began, crouch});
    step();
    Input::post(TouchEvent{2, TouchPhase::Ended, crouch});
    step();
    ASSERT_TRUE(hub(rig).Crouch.active());

    health(rig).Damage(Tenths(10));
    step();
    ASSERT_TRUE(hub(rig).Dead.active());
    health(rig).Reset();
    stepSeconds(0.5f);
    EXPECT_FALSE(hub(rig).Crouch.active());
    EXPECT_FALSE(Controls::held(Button::Crouch));
}

TEST_F(PlayerRigTest, EveryFigureMakesAnAvatarThatHoldsTheWeaponItIsGiven) {
    for (const char* figure : {"Terrorists", "Swat", "Mercenaries", "Marines", "Rebels", "Seals"}) {
        SceneObject& avatar =
            instantiate(fmt::format("Prefab/Model/Player/Remote/MP{}(Remote)", figure), {0, 0, 0}, kNoRotation);
        step();
        qx_PlayerEventHandler& player = avatar.require<qx_PlayerEventHandler>();
        ASSERT_TRUE(player.SetWeapon.TryStart(12)) << figure;
        ASSERT_TRUE(stepUntil([&] { return player.CurrentWeaponWielded.get(); }, 3)) << figure;
        const SceneObject* mount = avatar.findDescendant("WeaponMount");
        ASSERT_TRUE(mount) << figure;
        EXPECT_TRUE(mount->getInChildren<Renderer>()) << figure << " shows the rifle in its hands";
        avatar.destroyNow();
        step();
    }
}

/// Another player's avatar shows what its owner does: what the local game writes of its view and input is ignored,
/// while its velocity is kept for the motion in between.
TEST_F(PlayerRigTest, AnAvatarIgnoresWritesToItsViewAndInputAndKeepsItsVelocity) {
    SceneObject& avatar = instantiate("Prefab/Model/Player/Remote/MPSwat(Remote)", {0, 0, 0}, kNoRotation);
    avatar.add<qx_MPRemotePlayer>();
    step();
    qx_PlayerEventHandler& player = avatar.require<qx_PlayerEventHandler>();
    const Vec2 rotation = player.Rotation.get();
    player.Rotation.set(rotation + Vec2(10, 40));
    player.MotorThrottle.set({1, 2, 3});
    player.IsFirstPerson.set(true);
    player.InputMoveVector.set({0.5f, 1});
    player.Velocity.set({0, 0, 4});
    EXPECT_EQ(player.Rotation.get(), rotation);
    EXPECT_EQ(player.MotorThrottle.get(), kZero);
    EXPECT_EQ(player.LookPoint.get(), kZero);
    EXPECT_FALSE(player.IsFirstPerson.get());
    EXPECT_EQ(player.InputMoveVector.get(), Vec2(0, 0));
    EXPECT_EQ(player.Velocity.get(), Vec3(0, 0, 4));
}

/// Online the master deals every fall's damage, so his copy of another player's avatar reports that player's landings;
/// any other client's copy reports none. The avatar's arrival from where it waits out of sight is no fall anywhere.
TEST_F(PlayerRigTest, OnlyTheMastersCopyOfAnAvatarReportsItsFallsAndItsArrivalIsNone) {
    qx_Gameplay::IsMultiplayer = true;
    const auto landings = [](SceneObject& avatar) {
        auto impacts = std::make_shared<std::vector<float>>();
        avatar.require<qx_PlayerEventHandler>().FallImpact.bind(
            avatar.get<qx_Controller>(), [impacts](float impact) { impacts->push_back(impact); });
        return impacts;
    };
    for (const bool master : {true, false}) {
        SCOPED_TRACE(master ? "on the master" : "on another client");
        qx_Gameplay::setMaster(master);
        SceneObject& arriving = instantiate("Prefab/Model/Player/Remote/MPSwat(Remote)", {0, 0, 0}, kNoRotation);
        arriving.add<qx_MPRemotePlayer>();
        const auto arrival = landings(arriving);
        stepSeconds(1);
        EXPECT_TRUE(arriving.require<qx_PlayerEventHandler>().Grounded.get());
        EXPECT_TRUE(arrival->empty()) << arrival->front();

        // Brought down from 12 m, as the stream brings the avatar of a player who falls.
        SceneObject& falling = instantiate("Prefab/Model/Player/Remote/MPSwat(Remote)", {5, 12, 0}, kNoRotation);
        const auto fall = landings(falling);
        for (float y = 12; y > 0; y -= 0.3f) {
            falling.setPosition({5, std::max(y, 0.f), 0});
            step();
        }
        falling.setPosition({5, 0, 0});
        step(2);
        if (master) {
            ASSERT_EQ(fall->size(), 1u);
            EXPECT_NEAR(fall->front(), 12 * qx_Controller::kImpactPerMetre, 0.05f);
        } else {
            EXPECT_TRUE(fall->empty());
        }
        arriving.destroyNow();
        falling.destroyNow();
    }
}

/// What the team-match score hears: each of its calls announces itself so.
struct TeamScoreListener : Tracked {
    TeamScoreListener() {
        MessagerMgr::getInstance().addMessageLister(this, MsgType::REF_TEAM_SCORE, {this, &TeamScoreListener::take});
    }
    void take(MsgSender, const MsgArgs*) { ++calls; }
    int calls = 0;
};

/// In a team match a kill scores for the killer's team, but a player who kills himself, as by a fall, scores for
/// nobody. Two players of one name are still two: the one who kills the other scores.
TEST_F(PlayerRigTest, InATeamMatchAKillScoresForTheKillersTeamAndADeathByOnesOwnHandForNone) {
    qx_Gameplay::IsMultiplayer = true;
    BattleMgr& battle = BattleMgr::getInstance();
    battle.selectGameMode = GameModeType::TeamMatch;
    battle.isBotRoom = false;
    SceneObject& rig = spawn();
    leadBattle(rig);
    const auto avatar = [&](float x, int team) -> SceneObject& {
        SceneObject& made = instantiate("Prefab/Model/Player/Remote/MPSwat(Remote)", {x, 0, 10}, kNoRotation);
        made.add<qx_MPRemotePlayer>().TeamNumber = team;
        return made;
    };
    SceneObject &first = avatar(-3, 1), &second = avatar(3, 2);
    step();
    TeamScoreListener score;
    const struct {
        const char* what;
        SceneObject* victim;
        SceneObject* killer;
        DamageType type;
        int calls;
    } deaths[] = {{"a fall", &first, &first, DamageType::Fall, 0}, {"a shot", &second, &first, DamageType::Bullet, 1}};
    for (const auto& death : deaths) {
        SCOPED_TRACE(death.what);
        auto& health = death.victim->require<qx_PlayerDamageHandler>();
        health.currRespawnTime = 0;
        const int before = score.calls;
        health.Damage(qx_DamageInfo(10, death.killer, death.killer, death.type));
        step();
        ASSERT_TRUE(death.victim->require<qx_PlayerEventHandler>().Dead.active());
        EXPECT_EQ(score.calls - before, death.calls);
    }
    battle.selectGameMode = GameModeType::TeamDeathMatch;
    SceneController::instance = nullptr;
}

/// Holding the run button runs, on a desktop as on a phone, unless the weapon in hand is a minigun; on a desktop a
/// game controller's left trigger pulled past half way runs as well.
TEST_F(PlayerRigTest, NobodyRunsWithAMinigunInHand) {
    struct Case {
        PlatformType platform;
        const char* weapon;
        bool runs;
        /// How far the left trigger is pulled instead of the button being held; 0 for the button.
        float trigger = 0;
    };
    for (const Case& test : {Case{PlatformType::PC, "M4", true}, Case{PlatformType::PC, "Minigun", false},
                             Case{PlatformType::Mobile, "M4", true}, Case{PlatformType::Mobile, "Minigun", false},
                             Case{PlatformType::PC, "M4", true, 0.8f}, Case{PlatformType::PC, "M4", false, 0.4f},
                             Case{PlatformType::PC, "Minigun", false, 1}, Case{PlatformType::Mobile, "M4", false, 1}}) {
        SCOPED_TRACE(fmt::format("{} on {}, trigger {}", test.weapon,
                                 test.platform == PlatformType::PC ? "a desktop" : "a phone", test.trigger));
        Main::platform = test.platform;
        SceneObject& rig = spawn();
        arm(rig, test.weapon, 30, 0);
        stepSeconds(0.6f);
        if (test.trigger > 0) {
            Input::post(PadAxisEvent{PadAxis::LeftTrigger, test.trigger});
        } else {
            Controls::press(Button::Run);
        }
        step(2);
        EXPECT_EQ(hub(rig).Run.active(), test.runs);
        if (test.trigger > 0) {
            Input::post(PadAxisEvent{PadAxis::LeftTrigger, 0});
        } else {
            Controls::release(Button::Run);
        }
        rig.destroyNow();
        step();
    }
}

/// The same stroke of the mouse turns the view by the sensitivity in force: the plain one, the zoomed one through a
/// weak sight, and the sniper's once a strong scope is up; a sniper rifle zooms as far as its scope says.
TEST_F(PlayerRigTest, TheViewTurnsByTheSensitivityInForceAndASniperZoomsByItsScope) {
    Main::platform = PlatformType::PC;
    BattleMgr::mouseSpeed = 9;
    BattleMgr::zoomSpeed = 5;
    BattleMgr::sniperSpeed = 3;
    SceneObject& rig = spawn();
    arm(rig, "Sniper", 5, 10);
    WeaponZoom& scope = scopeOn(rig, 35);
    auto& camera = *rig.getInChildren<qx_FPCamera>();
    qx_FPPlayerEventHandler& player = hub(rig);
    stepSeconds(0.6f);
    // The zoom follows the scope only for the hero of a battle.
    leadBattle(rig);
    const auto turn = [&] {
        const float before = player.Rotation.get().y;
        Input::post(MotionEvent{{20, 0}});
        stepSeconds(0.5f);
        return player.Rotation.get().y - before;
    };
    const float plain = turn();
    ASSERT_GT(std::abs(plain), 0);

    Controls::press(Button::Zoom);
    step(2);
    ASSERT_TRUE(player.Zoom.active());
    EXPECT_FALSE(WeaponZoom::IsZoom);
    EXPECT_FLOAT_EQ(camera.RenderingFieldOfView, 35);
    EXPECT_NEAR(turn() / plain, 5.f / 9, 1e-3);

    scope.ThresholdFOV = 20;
    step();
    EXPECT_TRUE(WeaponZoom::IsZoom);
    EXPECT_FLOAT_EQ(camera.RenderingFieldOfView, 20);
    EXPECT_NEAR(turn() / plain, 3.f / 9, 1e-3);

    Controls::release(Button::Zoom);
    stepSeconds(0.3f);
    EXPECT_FALSE(WeaponZoom::IsZoom);
    EXPECT_FLOAT_EQ(camera.RenderingFieldOfView, 60) << "the view widens again";
    BattleMgr::mouseSpeed = BattleMgr::zoomSpeed = BattleMgr::sniperSpeed = BattleMgr::DEFAULT_SENSITIVITY;
}

/// Offline deaths of the local player in a battle: a fall counts for nothing, a bot's kill counts a death that the
/// bot's team scores and the player owes, and in a zombie game every death counts and ends the game 3 s later.
TEST_F(PlayerRigTest, OfflineOnlyABotsKillCountsAndAZombieGameEndsThreeSecondsAfterADeath) {
    SceneObject& rig = spawn();
    stepSeconds(0.6f);
    leadBattle(rig);
    SceneObject& bot = build("{name: Raider, layer: CPU, components: [TargetScript]}");
    step();
    bot.require<Vireon::TargetScript>().roleNameReal = "Raider";
    BattleMgr& battle = BattleMgr::getInstance();
    battle.reset();
    // A team battle that has not begun, whatever an earlier test left.
    battle.selectGameMode = GameModeType::TeamDeathMatch;
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
    PlayerDataMgr::getInstance().playerDataVo = std::make_unique<PlayerDataVo>();
    qx_FPPlayerDamageHandler& body = health(rig);
    const auto killed = [&](SceneObject* by) {
        if (by) {
            body.Damage(qx_DamageInfo(10, by, DamageType::Bullet));
        } else {
            hub(rig).FallImpact.send(1.5f);
        }
        step();
        EXPECT_TRUE(hub(rig).Dead.active());
        body.Reset();
        body.currRespawnTime = 0;
        step();
    };

    killed(nullptr);
    EXPECT_EQ(battle.deaths, 0);
    EXPECT_TRUE(battle.revengeDic.empty());
    EXPECT_EQ(battle.teamSocre[1], 0);

    battle.currKillInARow = 2;
    killed(&bot);
    EXPECT_EQ(battle.deaths, 1);
    EXPECT_EQ(battle.currKillInARow, 0);
    EXPECT_EQ(battle.revengeDic, (std::map<std::string, int>{{"Raider", 1}}));
    EXPECT_EQ(battle.teamSocre[1], 1);

    battle.selectGameMode = GameModeType::ZombieMode;
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
    killed(nullptr);
    EXPECT_EQ(battle.deaths, 2);
    stepSeconds(2.8f);
    EXPECT_EQ(qx_MPMaster::Phase, qx_MPMaster::GamePhase::Playing);
    stepSeconds(0.3f);
    EXPECT_EQ(qx_MPMaster::Phase, qx_MPMaster::GamePhase::BetweenGames);
    battle.selectGameMode = GameModeType::TeamDeathMatch;
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::NotStarted;
    battle.reset();
    PlayerDataMgr::getInstance().playerDataVo.reset();
}

/// Hits a tenth of a second apart in a zombie game, in a build that shows gore and in one that does not.
TEST_F(PlayerRigTest, BloodRunsOverTheViewAtMostEveryFourTenthsAndOnlyWhereGoreIsShown) {
    BattleMgr::getInstance().selectGameMode = GameModeType::ZombieMode;
    for (const auto& [store, splashes] : {std::pair(StoreType::Steam, 2), std::pair(StoreType::Android, 0)}) {
        Main::store = store;
        SceneObject& rig = spawn();
        for (int hit = 0; hit < 6; ++hit) {
            health(rig).Damage(Tenths(0.5));
            stepSeconds(0.1f);
        }
        EXPECT_EQ(rig.require<qx_PainHUD>().bloodHits(), splashes) << static_cast<int>(store);
        rig.destroyNow();
    }
}

/// In a zombie game, a hit under spawn protection throws no blood on the view and does not jolt the head; once the
/// protection is over, the same hit does both.
TEST_F(PlayerRigTest, AZombieHitUnderSpawnProtectionNeitherBloodiesNorJoltsTheView) {
    BattleMgr::getInstance().selectGameMode = GameModeType::ZombieMode;
    Main::store = StoreType::Steam;
    SceneObject& rig = spawn();
    const qx_PainHUD& pain = rig.require<qx_PainHUD>();
    int jolts = 0;
    hub(rig).HeadImpact.bind(&health(rig), [&jolts](float) { ++jolts; });
    health(rig).currRespawnTime = Time::now() + 2;
    health(rig).Damage(Tenths(3));
    EXPECT_EQ(pain.bloodHits(), 0);
    EXPECT_EQ(jolts, 0);

    stepSeconds(2.1f);
    health(rig).Damage(Tenths(3));
    EXPECT_EQ(pain.bloodHits(), 1);
    EXPECT_EQ(jolts, 1);
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
}

/// A hit that spawn protection turns away leaves the view clear and the health whole; once the protection is over,
/// the same hit flashes the view red.
TEST_F(PlayerRigTest, OnlyAHitThatCountsFlashesTheView) {
    BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
    SceneObject& rig = spawn();
    const qx_PainHUD& pain = rig.require<qx_PainHUD>();
    health(rig).currRespawnTime = Time::now() + 2;
    health(rig).Damage(Tenths(3));
    EXPECT_EQ(health(rig).CurrentHealth(), Tenths(10));
    EXPECT_EQ(pain.flash(), 0);

    stepSeconds(2.1f);
    health(rig).Damage(Tenths(3));
    EXPECT_EQ(health(rig).CurrentHealth(), Tenths(7));
    EXPECT_GT(pain.flash(), 0.5f);
}

TEST(MoneyPowerupTest, TheBundleGrowsWithTheMatchClock) {
    EXPECT_EQ(qx_MoneyPowerup::amountFor(5, false, 100), 15);
    EXPECT_EQ(qx_MoneyPowerup::amountFor(15, false, 100), 25);
    EXPECT_EQ(qx_MoneyPowerup::amountFor(10, true, 100), 60);
    EXPECT_EQ(qx_MoneyPowerup::amountFor(25, true, 100), 75);
    EXPECT_EQ(qx_MoneyPowerup::amountFor(7, false, 14.9f), 8);
}

/// The chainsaw and the flamethrower play their own firing clips, not one from the start at every shot.
TEST_F(PlayerRigTest, AChainsawAndAFlamethrowerRunTheirOwnClipsAndSoundsWhileFiringAndAfter) {
    // Whether a looping clip runs on steadily at that speed through a stretch of play, without starting again.
    const auto runsOn = [this](ClipPlayer& clips, const std::string& clip, float speed) {
        const float length = clips.length(clip);
        for (int i = 0; i < 8; ++i) {
            const float before = clips.time();
            stepSeconds(0.05f);
            const float ran = std::fmod(clips.time() - before + length, length);
            if (!clips.isPlaying(clip) || std::abs(ran - std::fmod(0.05f * speed, length)) > 0.01f)
                return testing::AssertionFailure() << clip << " ran " << ran << " s in 0.05 s";
        }
        return testing::AssertionSuccess();
    };
    SceneObject& rig = spawn();
    arm(rig, "Chainsaw", 0, 0);
    auto& saw = rig.child("FPSCamera/WeaponCamera/Weapons/Chainsaw").require<qx_FPWeapon>();
    ClipPlayer& sawClips = *saw.animation();
    const SoundSource& engine = saw.model()->getInChildren<Chainsaw>()->object().require<SoundSource>();
    stepSeconds(0.5f);
    EXPECT_FALSE(engine.isPlaying()) << "a chainsaw that was never started makes a sound";

    Controls::press(Button::Attack);
    stepSeconds(0.2f);
    EXPECT_TRUE(runsOn(sawClips, "Fire", 1));
    ASSERT_TRUE(engine.isPlaying());
    EXPECT_EQ(engine.sound, &Sound::load("Audio/Weapon/Chainsaw"));

    Controls::release(Button::Attack);
    stepSeconds(0.5f);
    EXPECT_TRUE(runsOn(sawClips, "Idle", 0.2f));
    ASSERT_TRUE(engine.isPlaying()) << "the engine died between cuts";
    EXPECT_EQ(engine.sound, &Sound::load("Audio/Weapon/ChainsawIdle"));

    ASSERT_TRUE(rig.require<qx_PlayerInventory>().TryGiveItem(*ItemType::find("Flamethrower")));
    ASSERT_TRUE(hub(rig).SetWeapon.TryStart(31));
    ASSERT_TRUE(
        stepUntil([&] { return hub(rig).CurrentWeaponIndex.get() == 31 && hub(rig).CurrentWeaponWielded.get(); }, 3));
    hub(rig).CurrentWeaponAmmoCount.set(100 - hub(rig).CurrentWeaponAmmoCount.get());
    stepSeconds(0.6f);
    EXPECT_FALSE(engine.isPlaying()) << "a chainsaw put away still runs";
    auto& flamer = rig.child("FPSCamera/WeaponCamera/Weapons/Flamethrower").require<qx_FPWeapon>();
    ClipPlayer& flamerClips = *flamer.animation();
    Controls::press(Button::Attack);
    stepSeconds(0.2f);
    EXPECT_TRUE(runsOn(flamerClips, "Fire", 1.1f));
    Controls::release(Button::Attack);
    step();
    const float stopped = flamerClips.time();
    stepSeconds(0.5f);
    EXPECT_TRUE(flamerClips.isPlaying("Fire"));
    EXPECT_EQ(flamerClips.time(), stopped) << "the firing clip runs on after the trigger";
}

}  // namespace
}  // namespace qv
