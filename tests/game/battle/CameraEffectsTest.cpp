/*
 * Checks which render effects and draw distances a view ends up with for a given platform and
 * graphics setting. The code under test takes both from shared statics and singletons, so the
 * fixture fills these with fresh player data and each case writes its own values before it builds
 * anything. One test hands the player's rig to a scene controller and then looks at the weapon
 * camera and the main view; the other builds a bare camera with its cull component and reads the
 * distances after a step.
 */
#include "engine/render/Camera.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/ScreenEffects.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/CameraLayerCull.h"
#include "game/battle/SceneController.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/player/qx_FPController.h"
#include "kit/events/qx_Layer.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// The player's own template taken up by a battle, for each platform and quality.
class CameraEffectsTest : public EngineTest {
protected:
    CameraEffectsTest() {
        BattleMgr::getInstance().selectGameMode = GameModeType::TeamDeathMatch;
        PlayerDataMgr::getInstance().playerDataVo = std::make_unique<PlayerDataVo>();
        PlayerDataMgr::getInstance().settingVo = std::make_unique<SettingVo>();
    }
    ~CameraEffectsTest() override { Main::platform = platform_; }

private:
    // Initialized before the constructor's body and so before a case overwrites the static
    // platform; the destructor puts this value back for the tests that follow.
    const PlatformType platform_ = Main::platform;
};

TEST_F(CameraEffectsTest, TheWeaponCameraGlowsAndBlursOnlyWhereThePlatformAndTheSettingsAffordIt) {
    struct Case {
        PlatformType platform;
        QualityLevel quality;
        int motionBlur;
        bool glows;
        bool blurs;
        float farClip;
    };
    // The view's own reach, which only a weak phone shortens.
    constexpr float far = 0;
    // The two effects vary apart: on PC, VeryLow with the setting at 1 blurs without a glow, and
    // Low with 0 glows without a blur. On Mobile no row blurs, even with the setting at 1.
    for (const Case& c : {Case{PlatformType::PC, QualityLevel::High, 1, true, true, far},
                          Case{PlatformType::PC, QualityLevel::Low, 0, true, false, far},
                          Case{PlatformType::PC, QualityLevel::VeryLow, 1, false, true, far},
                          Case{PlatformType::Mobile, QualityLevel::High, 1, true, false, far},
                          Case{PlatformType::Mobile, QualityLevel::Medium, 0, false, false, far},
                          Case{PlatformType::Mobile, QualityLevel::Low, 1, false, false, 80}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.platform) << " at " << static_cast<int>(c.quality));
        Main::platform = c.platform;
        PlayerDataMgr::settings().graphicsQuality = c.quality;
        PlayerDataMgr::settings().motionBlur = c.motionBlur;
        SceneController& battle = build("components: [SceneController: {enabled: false}]").require<SceneController>();
        SceneObject& player = instantiate("Prefab/Model/Player/MainPlayerMobile", kZero, kNoRotation);
        step();
        const Camera& view = *player.child("FPSCamera").get<Camera>();
        // Read before initMainPlayer can shorten it, so the rows marked `far` compare with the
        // rig's own value.
        const float ownReach = view.farClip;
        battle.initMainPlayer(player.get<qx_FPController>());
        step();

        const SceneObject& weaponCamera = player.child("FPSCamera/WeaponCamera");
        const auto* effects = weaponCamera.get<ScreenEffects>();
        EXPECT_EQ(effects && effects->running(), c.glows);
        if (!c.glows) {
            EXPECT_FALSE(effects) << "taken off where it is not afforded";
        }
        // The blur component has to be there in every row; only whether it runs differs, unlike
        // the glow, which is absent where it is refused.
        const auto* blur = weaponCamera.get<MotionBlur>();
        ASSERT_TRUE(blur);
        EXPECT_EQ(blur->running(), c.blurs);

        EXPECT_EQ(view.object().get<CameraLayerCull>() != nullptr, c.platform == PlatformType::Mobile);
        // `far` is a marker and not a distance: 0 stands for the reach read above, while the
        // Mobile Low row demands exactly 80.
        EXPECT_EQ(view.farClip, c.farClip == far ? ownReach : c.farClip);

        player.destroyNow();
        battle.object().destroyNow();
        step();
    }
}

TEST_F(CameraEffectsTest, APhonesViewDrawsPropsTreesAndBigPropsOnlySoFarByQuality) {
    struct Case {
        QualityLevel quality;
        float props, trees, bigProps;
    };
    for (const auto& [quality, props, trees, bigProps] :
         {Case{QualityLevel::VeryLow, 20, 40, 60}, Case{QualityLevel::Low, 30, 60, 90},
          Case{QualityLevel::Medium, 40, 80, 130}, Case{QualityLevel::High, 80, 120, 160}}) {
        SCOPED_TRACE(static_cast<int>(quality));
        PlayerDataMgr::settings().graphicsQuality = quality;
        SceneObject& view = build("components: [Camera, CameraLayerCull]");
        // The cull component fills the distances once it runs, so they are read after a step.
        step();
        const auto& reach = view.require<Camera>().layerDistances;
        EXPECT_EQ(reach[qx_Layer::Props], props);
        EXPECT_EQ(reach[qx_Layer::Tree], trees);
        EXPECT_EQ(reach[qx_Layer::BigProps], bigProps);
        for (const int other : {qx_Layer::Default, qx_Layer::Ground, qx_Layer::Building, qx_Layer::MovableObject})
            EXPECT_EQ(reach[other], 0) << "layer " << other << " keeps the view's own reach";
        view.destroyNow();
    }
}

}  // namespace
}  // namespace qv
