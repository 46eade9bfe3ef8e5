#pragma once

#include <string>
#include <vector>

#include "game/foundation/ui/BaseView.h"

namespace qv {

template <class... Args>
class Signal;

namespace ui {
class DropDown;
class Slider;
class Toggle;
}  // namespace ui

/// The menu's settings. Each change is stored at once and most take effect at once; the view also leads to the store
/// page, the privacy policy and the logout.
class SettingView : public View<SettingView> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/SettingView/SettingView";
    /// The frame rates that the frame-rate switch chooses between while the game runs.
    static constexpr int kHighFrameRate = 60;
    static constexpr int kLowFrameRate = 30;

    void Open() override;
    void showTabView(int index);
    void updateViewInfo();
    void showViewInfo() override;
    void AddDropDownNames();
    static void UpdateDropDownItem(ui::DropDown& dropdown, const std::vector<std::string>& names, int initSelect);
    /// A stored choice outside its list reads as the default.
    static int withinList(int value, std::size_t count, int fallback);
    /// "100%" for the default sensitivity.
    static std::string sensitivityText(float value);

    void onClickQualityDropdown(int index);
    void onClickLanguageDropdown(int index);
    void onClickAutoFireDropdown(int index);
    void onClickFps30ModeDropdown(int index);
    void onClickVSyncDropdown(int index);
    void onClickAntiAliasingDropdown(int index);
    void onClickResolutionDropdown(int index);
    void onClickMotionBlurDropdown(int index);
    void onClickMouseSensitivity(float value);
    void onClickZoomSensitivity(float value);
    void onClickMusicVolume(float value);
    void onClickWindowDisplay(bool on);

    void onSupportClick();
    void onDeveloperClick();
    void onLogoutClick();
    void BtnPrivacyLinkClick();

    void onWake() override;

private:
    ui::DropDown& dropDown(std::string_view name) const;
    ui::Slider& slider(std::string_view name) const;
    /// Calls `handler` with the player's changes of a control, and not with what the view shows while it fills them.
    template <class Value>
    void listen(Signal<Value>& changed, void (SettingView::*handler)(Value));
    /// A phone that plays online offers a logout; offline there is no account to leave.
    void showLogout();

    std::vector<std::string> qualityNames_;
    std::vector<std::string> languageNames_;
    std::vector<std::string> openNames_;
    std::vector<std::string> antiAliasingNames_;
    /// While the controls are filled: what they show then is neither stored nor applied.
    bool filling_ = false;
};

}  // namespace qv
