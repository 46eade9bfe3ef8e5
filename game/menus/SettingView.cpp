/*
 * Fills the settings controls from the values in use and passes each change by the player on to
 * the device's store, the settings in memory and, for most of them, the part of the game
 * concerned. onWake connects the controls once through listen, which drops signals while filling_
 * is set; updateViewInfo sets that flag while it writes the present values. A change of language
 * runs updateViewInfo again, because most option names are translated text. A logout clears the
 * account and the player's data, then tells the other views and opens the login.
 */
#include "game/menus/SettingView.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/StoredLogin.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/menus/LoginView.h"
#include "game/menus/MainUI.h"

namespace qv {
namespace {

// The position is the stored "Language" value and is cast to LanguageType, so the order must match
// that enum. The labels are shown as written, without a lookup in LocalizationText.
constexpr const char* kLanguageLabels[] = {"English",      "简体中文", "繁體中文", "한국어",    "日本語",
                                           "Русский язык", "Français", "Espagnol", "Português", "Deutsch"};
// Text keys, not labels. The position is cast to QualityLevel, so the order must match that enum.
constexpr const char* kQualityKeys[] = {"VeryLow", "Low", "Medium", "High"};
// Samples for each entry of antiAliasingNames_; the two lists must keep the same length and order.
constexpr int kSamples[] = {0, 2, 4, 8};

void store(std::string_view key, int value) {
    Device::settings().set(key, value);
}

}  // namespace

QV_COMPONENT(SettingView, BaseView) {}

ui::DropDown& SettingView::dropDown(std::string_view name) const {
    return part<ui::DropDown>(fmt::format("TabSetting/{}", name));
}

ui::Slider& SettingView::slider(std::string_view name) const {
    return part<ui::Slider>(fmt::format("TabSetting/{}", name));
}

// The test of filling_ runs when the signal arrives, not when it is connected, so one connection
// serves both filling and play.
template <class Value>
void SettingView::listen(Signal<Value>& changed, void (SettingView::*handler)(Value)) {
    changed.connect(this, [this, handler](Value value) {
        if (!filling_) (this->*handler)(value);
    });
}

void SettingView::onWake() {
    listen(dropDown("CbGraphicsQuality").changed, &SettingView::onClickQualityDropdown);
    listen(dropDown("CbLanguage").changed, &SettingView::onClickLanguageDropdown);
    listen(dropDown("CbAutoFire").changed, &SettingView::onClickAutoFireDropdown);
    listen(dropDown("CbFps30Mode").changed, &SettingView::onClickFps30ModeDropdown);
    listen(dropDown("CbVSync").changed, &SettingView::onClickVSyncDropdown);
    listen(dropDown("CbAntiAliasing").changed, &SettingView::onClickAntiAliasingDropdown);
    listen(dropDown("CbResolution").changed, &SettingView::onClickResolutionDropdown);
    listen(dropDown("CbMotionBlur").changed, &SettingView::onClickMotionBlurDropdown);
    listen(slider("MouseSensitivityBar").changed, &SettingView::onClickMouseSensitivity);
    listen(slider("ZoomSensitivityBar").changed, &SettingView::onClickZoomSensitivity);
    listen(slider("MusicVolumeBar").changed, &SettingView::onClickMusicVolume);
    listen(part<ui::Toggle>("TabSetting/ToggleWindowDisplay").changed, &SettingView::onClickWindowDisplay);
    onClick("TabSetting/BtnLogout", &SettingView::onLogoutClick);
    onClick("BtnSupport", &SettingView::onSupportClick);
    onClick("BtnDeveloper", &SettingView::onDeveloperClick);
    onClick("BtnPrivacyLink", &SettingView::BtnPrivacyLinkClick);

    // Resolution and window mode are offered off the phone only, automatic fire on the phone only.
    SceneObject& tab = object().child("TabSetting");
    const bool mobile = Main::isMobile();
    for (const char* name : {"LblResolution", "CbResolution", "LblWindowDisplay", "ToggleWindowDisplay"}) {
        tab.child(name).setActive(!mobile);
    }
    for (const char* name : {"LblAutoFire", "CbAutoFire"}) tab.child(name).setActive(mobile);
    showLogout();

    // The handlers are connected by now, so this first fill depends on filling_ to keep from being
    // stored as if the player had chosen it.
    showTabView(0);
    updateViewInfo();
}

// Renews just the title and the logout button. The other controls keep what they showed, since
// their handlers and updateViewInfo keep them current.
void SettingView::Open() {
    if (isOpen()) return;
    viewTitle = LocalizationText::GetText("Setting");
    // A logout and a choice of offline play may have come between two visits.
    showLogout();
    object().setActive(true);
}

void SettingView::showLogout() {
    object().child("TabSetting/BtnLogout").setActive(Main::isMobile() && !PlayerDataMgr::getInstance().offlineMode);
}

// 0 is the settings tab and 1 the developer tab; any other index hides both.
void SettingView::showTabView(int index) {
    object().child("TabSetting").setActive(index == 0);
    object().child("TabDeveloper").setActive(index == 1);
}

void SettingView::showViewInfo() {
    part<ui::Text>("TxtVersion").text = LocalizationText::GetText("Version") + ": " + Main::versionShow;
}

// With four names, 3 stays 3, while 4 or -1 gives the fallback. The fallback itself is not
// checked, and an empty list gives it for every value.
int SettingView::withinList(int value, std::size_t count, int fallback) {
    return value >= 0 && value < static_cast<int>(count) ? value : fallback;
}

// The cast drops the fraction: half of kFullSensitivity gives "50%", and 99.9 percent gives "99%".
std::string SettingView::sensitivityText(float value) {
    return std::to_string(static_cast<int>(value / SettingVo::kFullSensitivity * 100)) + "%";
}

// Looks the translated names up anew, so it has to run again after a change of language. OFF
// stands before ON so that a setting of 0 or 1 is its own index.
void SettingView::AddDropDownNames() {
    qualityNames_.clear();
    for (const char* key : kQualityKeys) qualityNames_.push_back(LocalizationText::GetText(key));
    languageNames_.assign(std::begin(kLanguageLabels), std::end(kLanguageLabels));
    openNames_ = {LocalizationText::GetText("OFF"), LocalizationText::GetText("ON")};
    antiAliasingNames_ = {LocalizationText::GetText("OFF"), "2x", "4x", "8x"};
}

// The value is an index into the options, so the new list has to be in place first.
void SettingView::UpdateDropDownItem(ui::DropDown& dropdown, const std::vector<std::string>& names, int initSelect) {
    dropdown.setOptions(names);
    dropdown.setValue(initSelect);
}

// Reads the settings held in memory, not the device's store; handlers must therefore update both.
void SettingView::updateViewInfo() {
    // Showing the present choices stores and applies nothing: only the player's choice does. A quality stored
    // merely because the view was looked at would end a phone's frame-rate probe.
    filling_ = true;
    showViewInfo();
    const SettingVo& settings = PlayerDataMgr::settings();
    // A freshly made SettingVo supplies the fallbacks for values that lie outside their lists.
    const SettingVo defaults;
    slider("MouseSensitivityBar").setValue(static_cast<float>(settings.mouseSensitivity));
    slider("ZoomSensitivityBar").setValue(static_cast<float>(settings.zoomSensitivity));
    slider("MusicVolumeBar").setValue(settings.musicVolume);
    part<ui::Toggle>("TabSetting/ToggleWindowDisplay").setOn(settings.windowDisplay);

    AddDropDownNames();
    // Corrects what is shown, not the setting: a resolution index of 7 in a list of five shows the
    // default entry, while settings.resolution stays 7 until the player chooses.
    const auto fill = [this](std::string_view name, const std::vector<std::string>& names, int value, int fallback) {
        UpdateDropDownItem(dropDown(name), names, withinList(value, names.size(), fallback));
    };
    fill("CbGraphicsQuality", qualityNames_, static_cast<int>(settings.graphicsQuality),
         static_cast<int>(defaults.graphicsQuality));
    fill("CbLanguage", languageNames_, static_cast<int>(settings.language), static_cast<int>(defaults.language));
    // Automatic fire is read from BattleMgr, where its handler writes it, and not from SettingVo.
    fill("CbAutoFire", openNames_, BattleMgr::getInstance().isAutoFire ? 1 : 0, 0);
    fill("CbFps30Mode", openNames_, settings.highFrameRate, defaults.highFrameRate);
    fill("CbVSync", openNames_, settings.vSync, defaults.vSync);
    fill("CbAntiAliasing", antiAliasingNames_, settings.antiAliasing, defaults.antiAliasing);
    fill("CbResolution", settings.resolutionList, settings.resolution, defaults.resolution);
    fill("CbMotionBlur", openNames_, settings.motionBlur, defaults.motionBlur);

    // The slider handlers that normally write these texts are silent during the fill, so they are
    // written here, from the value that the slider now holds.
    for (const char* name : {"MouseSensitivityBar", "ZoomSensitivityBar"}) {
        slider(name).object().require<ui::Text>("TxtValue").text = sensitivityText(slider(name).value());
    }
    filling_ = false;
}

// Hands the choice to PlayerDataMgr and stores nothing itself, unlike the other handlers.
void SettingView::onClickQualityDropdown(int index) {
    PlayerDataMgr::getInstance().setGraphicsQuality(static_cast<QualityLevel>(index));
}

// The setting is written before updateViewInfo, which selects the language entry from it, and
// SetLanguage comes before it too, since the names are looked up in the current language. If that
// language is already active, no text is rewritten.
void SettingView::onClickLanguageDropdown(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kLanguageLabels))) return;
    store("Language", index);
    const auto language = static_cast<LanguageType>(index);
    PlayerDataMgr::settings().language = language;
    if (LocalizationText::GetLanguage() == nameOf(language)) return;
    LocalizationText::SetLanguage(nameOf(language));
    updateViewInfo();
    SceneObjectUtil::setSceneObjectChildText(&UIMgr::getUICanvasByLayer(UILayerType::Game));
    if (MainUI::instance) MainUI::instance->setViewTitle(LocalizationText::GetText("Setting"));
}

void SettingView::onClickAutoFireDropdown(int index) {
    store("AutoFire", index);
    BattleMgr::getInstance().isAutoFire = index == 1;
}

// Index 1 asks for 60 frames a second and any other for 30, but only on a phone; elsewhere the
// choice is just stored.
void SettingView::onClickFps30ModeDropdown(int index) {
    store("highFrameRate", index);
    PlayerDataMgr::settings().highFrameRate = index;
    if (Main::isMobile()) Screen::setTargetFrameRate(index == 1 ? kHighFrameRate : kLowFrameRate);
}

void SettingView::onClickVSyncDropdown(int index) {
    store("vSync", index);
    PlayerDataMgr::settings().vSync = index;
    Screen::setVerticalSync(index != 0);
}

// Stores the index, not the number of samples: "4x" is stored as 2 and applied as kSamples[2],
// which is 4. Only a PC applies it here.
void SettingView::onClickAntiAliasingDropdown(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kSamples))) return;
    store("antiAliasing", index);
    PlayerDataMgr::settings().antiAliasing = index;
    if (Main::isPC()) Graphics::setMultisampling(kSamples[index]);
}

// Off the PC this neither stores nor applies anything.
void SettingView::onClickResolutionDropdown(int index) {
    if (!Main::isPC()) return;
    store("Resolution", index);
    PlayerDataMgr::settings().resolution = index;
    PlayerDataMgr::getInstance().resetResolution(index);
}

// Nothing is applied here; the value is left in the settings for others to read.
void SettingView::onClickMotionBlurDropdown(int index) {
    store("MotionBlur", index);
    PlayerDataMgr::settings().motionBlur = index;
}

// The slider's fraction is cut off before storing, so 3.7 becomes 3, while the text is worked out
// from the uncut value. BattleMgr keeps its own copy of the speed, which has to be updated along
// with the setting.
void SettingView::onClickMouseSensitivity(float value) {
    const int speed = static_cast<int>(value);
    store("MouseSensitivity", speed);
    PlayerDataMgr::settings().mouseSensitivity = speed;
    BattleMgr::mouseSpeed = speed;
    slider("MouseSensitivityBar").object().require<ui::Text>("TxtValue").text = sensitivityText(value);
}

void SettingView::onClickZoomSensitivity(float value) {
    const int speed = static_cast<int>(value);
    store("ZoomSensitivity", speed);
    PlayerDataMgr::settings().zoomSensitivity = speed;
    BattleMgr::zoomSpeed = speed;
    slider("ZoomSensitivityBar").object().require<ui::Text>("TxtValue").text = sensitivityText(value);
}

void SettingView::onClickMusicVolume(float value) {
    // Written directly because store() takes an int, which would turn a volume of 0.5 into 0.
    Device::settings().set("MusicVolume", value);
    PlayerDataMgr::settings().musicVolume = value;
    SoundUtil::setBGMVolume(value);
}

// The toggle means windowed, so full screen is its opposite.
void SettingView::onClickWindowDisplay(bool on) {
    store("WindowDisplay", on ? 1 : 0);
    PlayerDataMgr::settings().windowDisplay = on;
    Screen::setFullScreen(!on);
}

void SettingView::onSupportClick() {
    SoundUtil::playUISound("click");
    Main::supportUS();
}

// The tab is read before the switch. The button's text names where the next press leads: on
// leaving the settings tab it becomes "Back".
void SettingView::onDeveloperClick() {
    SoundUtil::playUISound("click");
    const bool toDeveloper = object().child("TabSetting").activeSelf();
    part<ui::Text>("BtnDeveloper/Text").text = LocalizationText::GetText(toDeveloper ? "Back" : "Developer");
    showTabView(toDeveloper ? 1 : 0);
}

void SettingView::BtnPrivacyLinkClick() {
    SoundUtil::playUISound("click");
    Device::openPage(Main::settings().privacyPage);
}

// The account and the player's data are reset before REF_PLAYER_INFO goes out, so that a view
// which redraws on it reads the new state. The login opens last, after the menu has stepped back.
void SettingView::onLogoutClick() {
    SoundUtil::playUISound("click");
    UserMsgController::getInstance().forgetAccount();
    UserMsgController::isAccountLogin = false;
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    data.offlineMode = false;
    StoredLogin::forgetKind();
    data.resetPlayerData();
    if (MainUI::instance) MainUI::instance->doBackView();
    MessagerMgr::getInstance().sendMessage(this, MsgType::REF_PLAYER_INFO);
    LoginView::getInstance().Open();
}

}  // namespace qv
