#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/foundation/BuildSettings.h"

namespace qv {

/// The component of the object that lives for the whole run. It holds the build's constants, chooses the size that
/// the game is drawn at, and hosts the account server's requests.
class Main : public Component {
public:
    static constexpr int SCREEN_W = 1920;
    static constexpr int SCREEN_H = 1080;
    /// The version that the account server is told, and the one that the player sees.
    static constexpr const char* version = "1.1.1351";
    static constexpr const char* versionShow = "1.1.99";

    static inline Handle<Main> instance;
    static inline PlatformType platform = PlatformType::Mobile;
    static inline StoreType store = StoreType::Android;
    static inline bool debug = false;
    static inline bool isFocus = false;

    /// The device's screen, and the design resolution last applied.
    static inline int screenWidth = SCREEN_W;
    static inline int screenHeight = SCREEN_H;
    static inline int scaleWidth = 0;
    static inline int scaleHeight = 0;
    /// The scale of immediate-mode drawings.
    static inline float drawScaleRate = 1;
    /// A factor on touch look speed that makes up for a lowered resolution.
    static inline float touchSpeedScalar = 1;

    /// Puts a build's settings in force; called before the first scene.
    static void configure(BuildSettings settings);
    static const BuildSettings& settings();
    static bool isPC() { return platform == PlatformType::PC; }
    static bool isMobile() { return platform == PlatformType::Mobile; }

    static void initResolution();
    /// Applies the design resolution of the stored graphics quality.
    static void setResolution();
    /// Fits a design size to the screen's shape and applies it, but never a size above the screen's.
    static void resetDesignResolution(int designWidth, int designHeight);
    static void setResolutionByScreenRatio(float scale);
    static void setDrawScaleRate();

    /// Points the multiplayer service at the build's room server.
    static void initServerHost();
    /// Opens the game's page in the build's store, if it has one.
    static void supportUS();

    void onWake() override;
    void onStart() override;

private:
    static void onApplicationFocus(bool focusStatus);
};

}  // namespace qv
