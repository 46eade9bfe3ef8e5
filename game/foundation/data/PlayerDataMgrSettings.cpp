/*
 * Brings the stored settings to life at the menu's first start and applies later changes to the
 * screen and graphics. createSettings first makes the settings object, then lets one helper after
 * another read its keys, fall back to a default that suits the device, and pass the result to the
 * engine, the network client or the battle manager. The reset methods read the settings object and
 * not the store, so a new value has to be put there before they are called. Touch controls are
 * held by the battle manager instead and are read again at every call.
 */
#include <array>

#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/render/Graphics.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/UIMgr.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "net/Client.h"

namespace qv {
namespace {

using net::Hosting;
using net::Region;

/// What a first start takes from the device's language.
struct FirstStart {
    SystemLanguage system;
    LanguageType language;
    Region region;
    // FixedRegion goes with the region beside it, while BestRegion leaves the choice of region
    // open.
    Hosting hosting;
};

constexpr std::array kFirstStarts{
    FirstStart{SystemLanguage::Chinese, LanguageType::cn, Region::cn, Hosting::FixedRegion},
    FirstStart{SystemLanguage::ChineseSimplified, LanguageType::cn, Region::cn, Hosting::FixedRegion},
    FirstStart{SystemLanguage::ChineseTraditional, LanguageType::tw, Region::cn, Hosting::FixedRegion},
    FirstStart{SystemLanguage::English, LanguageType::en, Region::us, Hosting::BestRegion},
    FirstStart{SystemLanguage::French, LanguageType::fr, Region::eu, Hosting::BestRegion},
    FirstStart{SystemLanguage::German, LanguageType::de, Region::eu, Hosting::BestRegion},
    FirstStart{SystemLanguage::Japanese, LanguageType::jp, Region::jp, Hosting::FixedRegion},
    FirstStart{SystemLanguage::Korean, LanguageType::kr, Region::kr, Hosting::FixedRegion},
    FirstStart{SystemLanguage::Portuguese, LanguageType::pt, Region::sa, Hosting::BestRegion},
    FirstStart{SystemLanguage::Russian, LanguageType::ru, Region::ru, Hosting::FixedRegion},
    FirstStart{SystemLanguage::Spanish, LanguageType::esp, Region::eu, Hosting::BestRegion},
};
// Used for every system language without a row in the table above.
constexpr FirstStart kOtherLanguage{SystemLanguage::Unknown, LanguageType::en, Region::eu, Hosting::BestRegion};

constexpr int kDesktopSensitivity = 5;
// The target on a phone whose player has turned the high frame rate off.
constexpr int kLowFrameRate = 40;
constexpr int kMostVSync = 4;
// Samples per pixel, indexed by the anti-aliasing setting: setting 3 means 8 samples, setting 0
// none.
constexpr int kMultisamples[] = {0, 2, 4, 8};
/// The desktop's High quality draws at the engine's best level.
constexpr int kDesktopHighLevel = 4;

// Callers take an empty result as "nothing chosen yet" and keep their default.
std::optional<int> storedInt(std::string_view key, int min, int max) {
    return Device::settings().getInt(key, min, max);
}

// The reference stays valid for the whole run, since both the table and the fallback are
// constants.
const FirstStart& firstStartFor(SystemLanguage language) {
    const auto* entry = std::ranges::find(kFirstStarts, language, &FirstStart::system);
    return entry != kFirstStarts.end() ? *entry : kOtherLanguage;
}

/// The language, and the multiplayer region on a start that has none stored yet.
void chooseLanguage(SettingVo& settings) {
    net::Settings& service = net::client().settings;
    // The upper limit is the last index of the name table, 9 for its ten names, so the cast and
    // the lookup in nameOf stay in range. A language added to the enum needs its name there too.
    if (const auto stored = storedInt("Language", 0, static_cast<int>(kLanguageNames.size()) - 1)) {
        settings.language = static_cast<LanguageType>(*stored);
    } else {
        // Only this branch takes a region from the table: a first start in Japanese gives Japanese
        // text and the region jp, fixed.
        const FirstStart& first = firstStartFor(Device::systemLanguage());
        settings.language = first.language;
        service.preferredRegion = first.region;
        service.hosting = first.hosting;
    }
    LocalizationText::SetLanguage(nameOf(settings.language));

    // A region that the player has picked wins over the one from the table and also pins the
    // hosting to it.
    if (const auto stored = storedInt("SelectRegion", 0, static_cast<int>(Region::Last))) {
        service.preferredRegion = static_cast<Region>(*stored);
        service.hosting = Hosting::FixedRegion;
    }
    // Comes last, so that it corrects a stored region as well as a suggested one. The change
    // applies to this run's client and is not stored here.
    const bool isChinaNearby = service.preferredRegion == Region::rue || service.preferredRegion == Region::asia;
    if (settings.language == LanguageType::cn && isChinaNearby) service.preferredRegion = Region::cn;
}

void chooseFrameRate(SettingVo& settings) {
    const auto stored = storedInt("highFrameRate", 0, 1);
    // With nothing stored, every platform aims for the high rate. Once there is a value, only
    // phones set a target from it: 1 gives the high rate, 0 gives 40.
    if (!stored) {
        Screen::setTargetFrameRate(SettingVo::kHighFrameRate);
        return;
    }
    settings.highFrameRate = *stored;
    if (Main::isMobile()) Screen::setTargetFrameRate(*stored == 1 ? SettingVo::kHighFrameRate : kLowFrameRate);
}

void chooseDesktopDisplay(PlayerDataMgr& manager, SettingVo& settings) {
    if (const auto stored = storedInt("antiAliasing", 0, std::size(kMultisamples) - 1)) settings.antiAliasing = *stored;
    manager.resetAntiAliasing();
    // Has to be settled before the resolution, because resetResolution reads `windowDisplay` to
    // decide between window and full screen.
    if (const auto stored = storedInt("WindowDisplay", 0, 1)) {
        settings.windowDisplay = *stored == 1;
        if (settings.windowDisplay) Screen::setFullScreen(false);
    } else {
        // Until the player chooses, the toggle tells how the game was started, so that a new resolution keeps it so.
        settings.windowDisplay = !Screen::fullScreen();
    }
    if (const auto stored = storedInt("Resolution", 0, static_cast<int>(settings.resolutionList.size()) - 1)) {
        settings.resolution = *stored;
        manager.resetResolution(settings.resolution);
    } else {
        settings.checkScreenResolution();
    }
}

void chooseSensitivities(SettingVo& settings) {
    const int fallback = Main::isPC() ? kDesktopSensitivity : SettingVo::kFullSensitivity;
    // Each value goes to two places: the setting that the menu shows and the speed that the battle
    // uses.
    const auto read = [&](std::string_view key, int& setting, int& battleSpeed) {
        setting = storedInt(key, SettingVo::kMinSensitivity, SettingVo::kMaxSensitivity).value_or(fallback);
        battleSpeed = setting;
    };
    read("MouseSensitivity", settings.mouseSensitivity, BattleMgr::mouseSpeed);
    read("ZoomSensitivity", settings.zoomSensitivity, BattleMgr::zoomSpeed);
    read("SniperSensitivity", settings.sniperSensitivity, BattleMgr::sniperSpeed);
}

void readTouchControls() {
    BattleMgr& battle = BattleMgr::getInstance();
    if (storedInt("AutoFire", 1, 1)) battle.isAutoFire = true;
    // With nothing stored the crouch button is on and the left fire button is off.
    battle.isCrouchBtn = storedInt("CrouchBtn", 0, 1).value_or(1) == 1;
    battle.isLeftFireBtn = storedInt("LeftFireBtn", 1, 1).has_value();
}

}  // namespace

void PlayerDataMgr::loadSettingData() {
    if (!settingVo) createSettings();
    readTouchControls();
}

void PlayerDataMgr::createSettings() {
    // Assigned before anything is read, because the reset methods called below go through
    // settings(), which throws while this is null.
    settingVo = std::make_unique<SettingVo>();
    SettingVo& settings = *settingVo;
    settings.graphicsQuality =
        SettingVo::storedQuality().value_or(Main::isPC() ? QualityLevel::High : QualityLevel::Medium);
    resetGraphicsQuality();
    chooseLanguage(settings);
    chooseFrameRate(settings);
    if (const auto stored = storedInt("vSync", 0, kMostVSync)) settings.vSync = *stored;
    // The setting runs from 0 to 4, but here it only decides between off and on.
    Screen::setVerticalSync(settings.vSync > 0);
    if (Main::isPC()) chooseDesktopDisplay(*this, settings);
    if (const auto stored = storedInt("MotionBlur", 0, 1)) settings.motionBlur = *stored;
    chooseSensitivities(settings);
    if (const auto stored = Device::settings().getFloat("MusicVolume", 0, 1)) settings.musicVolume = *stored;
    // Not read from the store, so each run begins with the platform's default.
    settings.difficulty = Main::isPC() ? DifficultyLevel::Normal : DifficultyLevel::Easy;
    // The views, and the notices that a first start lays over them, speak the language just chosen.
    for (const UILayerType layer : {UILayerType::Game, UILayerType::Loading}) {
        SceneObjectUtil::setSceneObjectChildText(&UIMgr::getUICanvasByLayer(layer));
    }
}

void PlayerDataMgr::setGraphicsQuality(QualityLevel level) {
    Device::settings().set("GraphicsQuality", static_cast<int>(level));
    // The new level has to be in the settings before resetGraphicsQuality, which takes it from
    // there.
    settings().graphicsQuality = level;
    resetGraphicsQuality();
    if (Main::isMobile()) Main::setResolution();
}

void PlayerDataMgr::resetGraphicsQuality() const {
    const QualityLevel quality = settings().graphicsQuality;
    const bool isDesktopHigh = Main::isPC() && quality == QualityLevel::High;
    // Only High on the desktop is mapped, to 4; every other choice uses its own enum number as the
    // engine's level.
    Graphics::setQualityLevel(isDesktopHigh ? kDesktopHighLevel : static_cast<int>(quality));
}

void PlayerDataMgr::resetAntiAliasing() const {
    // The clamp keeps the index inside the table: a setting of 7 would use entry 3, 8 samples, and
    // -1 entry 0.
    Graphics::setMultisampling(
        kMultisamples[std::clamp<int>(settings().antiAliasing, 0, std::size(kMultisamples) - 1)]);
}

void PlayerDataMgr::resetResolution(int index) const {
    const SettingVo& settings = this->settings();
    // An index outside the list leaves the screen as it is.
    if (index < 0 || index >= std::ssize(SettingVo::resolutions())) return;
    Screen::setResolution(SettingVo::resolutions()[index], !settings.windowDisplay);
}

}  // namespace qv
