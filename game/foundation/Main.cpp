#include "game/foundation/Main.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/web/WebRequest.h"
#include "game/foundation/DebugLog.h"
#include "game/foundation/data/SettingVo.h"
#include "game/foundation/util/DebugUtil.h"
#include "game/foundation/util/FilterHelp.h"
#include "game/foundation/util/SoundUtil.h"
#include "net/Client.h"

namespace qv {
namespace {

BuildSettings& buildSettings() {
    static BuildSettings settings;
    return settings;
}

/// The design sizes of the graphics qualities below the native one.
constexpr PixelSize kVeryLowDesign{710, 400};
constexpr PixelSize kLowDesign{978, 550};
constexpr PixelSize kMediumDesign{1280, 720};
/// Screens at least this tall draw Medium at `kMediumDesign`; smaller ones at `kLowDesign`.
constexpr int kTallScreen = 1080;
/// The height that the touch speed is measured from on a smaller screen, and the height per unit of speed.
constexpr float kSmallScreenBase = 900;
constexpr float kSpeedPerHeight = 350;
constexpr float kSlowestTouch = 0.5f;
constexpr float kFastestTouch = 6;
/// The width that immediate-mode drawings were laid out for.
constexpr float kDrawWidth = 1136;
constexpr int kFrameRate = 60;

/// To two decimals, halves to even.
float roundToCents(float value) {
    return std::nearbyint(value * 100) / 100;
}

}  // namespace

QV_COMPONENT(Main, Component) {}

void Main::configure(BuildSettings settings) {
    // The servlets' names follow the base path directly, whether or not it was given with its closing slash.
    if (!settings.accountsUrl.empty() && !settings.accountsUrl.ends_with('/')) settings.accountsUrl += '/';
    platform = settings.platform;
    store = settings.store;
    debug = settings.debug;
    if (!settings.certificate.empty()) WebRequest::trustCertificate(settings.certificate);
    if (!settings.accountsUrl.empty()) Device::noteServer(settings.accountsUrl);
    if (!settings.roomsAddress.empty()) Device::noteServer(settings.roomsAddress);
    buildSettings() = std::move(settings);
}

const BuildSettings& Main::settings() {
    return buildSettings();
}

void Main::onWake() {
    instance = this;
    Screen::setKeepAwake(true);
    Screen::setTargetFrameRate(kFrameRate);
    initResolution();
    initServerHost();
    Input::focusChanged().connect(this, [](bool focused) { onApplicationFocus(focused); });
}

void Main::onStart() {
    FilterHelp::getInstance().Init();
    // The device's figures, for debug builds only; they stay for the whole run with this object.
    if (debug) object().getOrAdd<DebugLog>();
}

void Main::initResolution() {
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    scaleWidth = screenWidth;
    scaleHeight = screenHeight;
    // A desktop window is drawn at its own size; the quality settings choose its size instead.
    if (isMobile()) setResolution();
}

void Main::setResolution() {
    const std::optional<QualityLevel> quality = SettingVo::storedQuality();
    if (quality == QualityLevel::High) {
        Screen::setResolution({screenWidth, screenHeight}, true);
        touchSpeedScalar = 1;
        return;
    }
    PixelSize design = screenHeight >= kTallScreen ? kMediumDesign : kLowDesign;
    if (quality == QualityLevel::Low) design = kLowDesign;
    if (quality == QualityLevel::VeryLow) design = kVeryLowDesign;
    resetDesignResolution(design.width, design.height);
}

void Main::resetDesignResolution(int designWidth, int designHeight) {
    const float screenRatio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const float designRatio = static_cast<float>(designWidth) / static_cast<float>(designHeight);
    if (designRatio < screenRatio) {
        designWidth = static_cast<int>(std::floor(static_cast<float>(designHeight) * screenRatio));
    } else if (designRatio > screenRatio) {
        designHeight = static_cast<int>(std::floor(static_cast<float>(designWidth) / screenRatio));
    }
    const bool isSmaller = static_cast<float>(designWidth) / static_cast<float>(screenWidth) < 1;
    scaleWidth = isSmaller ? designWidth : screenWidth;
    scaleHeight = isSmaller ? designHeight : screenHeight;
    if (scaleWidth < 1 || scaleHeight < 1) return;
    if (scaleWidth % 2 != 0) --scaleWidth;

    Screen::setResolution({scaleWidth, scaleHeight}, true);
    DebugUtil::log(fmt::format("重置设计分辨率 w:{} h:{}", scaleWidth, scaleHeight), DebugUtil::INFO);
    const float base = screenHeight >= kTallScreen ? static_cast<float>(screenHeight) : kSmallScreenBase;
    const float speed = roundToCents((base - static_cast<float>(scaleHeight)) / kSpeedPerHeight);
    touchSpeedScalar = std::clamp(speed, kSlowestTouch, kFastestTouch);
}

void Main::setResolutionByScreenRatio(float scale) {
    resetDesignResolution(static_cast<int>(static_cast<float>(screenWidth) * scale),
                          static_cast<int>(static_cast<float>(screenHeight) * scale));
    setDrawScaleRate();
}

void Main::setDrawScaleRate() {
    drawScaleRate = static_cast<float>(Screen::width()) / kDrawWidth;
}

void Main::initServerHost() {
    net::Settings& service = net::client().settings;
    service.applicationId = settings().applicationId;
    service.nameServer = settings().roomsAddress;
}

void Main::supportUS() {
    // Only the stores that sell the game have a page of it; any other store's address is never opened.
    constexpr StoreType kSellers[] = {StoreType::Appstore, StoreType::GooglePlay, StoreType::Android,
                                      StoreType::Android_Tarsk};
    if (std::ranges::find(kSellers, store) == std::end(kSellers)) return;
    const auto page = settings().storePages.find(store);
    if (page != settings().storePages.end()) Device::openPage(page->second);
}

void Main::onApplicationFocus(bool focusStatus) {
    log::info("OnApplicationFocus  focusStatus:{}", focusStatus ? "True" : "False");
    isFocus = focusStatus;
    SoundUtil::setBGMState(focusStatus);
}

}  // namespace qv
