#pragma once

#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "game/foundation/message/MsgHandler.h"
#include "game/foundation/ui/BaseView.h"
#include "game/menus/ShopMgr.h"
#include "game/menus/WeaponTextures.h"

namespace qv {

class Main;
class Renderer;
namespace ui {
class Image;
class Text;
}  // namespace ui

/// The root view of the menu scene: the player bar, the menu buttons, a preview of the loadout's primary weapon, and
/// the one tab view on show. It chooses the way in at the first menu start of a run and shows what a battle earned.
class MainUI : public BaseView {
public:
    /// Apart, in units, of the buttons of the left column.
    static constexpr float kMenuSpacing = 80;

    static inline Handle<MainUI> instance;
    /// On the object that lives for the run; made by the first menu of the run.
    static inline Handle<Main> main;

    /// Fills the screen and lays it out, after a login or the switch to offline play.
    void showViewInfo();
    void doBackView();
    /// Opens a tab view in place of the present one; `hideExp` also hides the level, the name and the bar.
    void showEnterView(BaseView& enterView, bool hideExp);
    void setViewTitle(const std::string& title);
    void hideCurrView();

    void showPlayerInfo();
    void showPlayerWeapon();
    void showOfflineView();
    void setDefaultCamouflage();
    void bgmVolumeFade();

    BaseView* currTabView() const { return currTabView_.get(); }
    float bgmVolume() const { return bgmVolume_; }
    /// The weapon model on show in the preview.
    SceneObject* currWeapon() const { return currWeapon_.get(); }

    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;

    // The buttons
    void onBackClick();
    void onPlayerDataClick();
    void onRankingClick();
    void onTaskClick();
    void onGoldClick();
    void onBanknoteClick();
    void onShopClick();
    void onWeaponClick();
    void onSettingClick();
    void onSingleplayerClick();
    void onZombieClick();
    void onMultiplayerClick();
    void onWatchADClick();

private:
    void refPlayerInfo(MsgSender sender, const MsgArgs* args);
    void checkTaskState(MsgSender sender, const MsgArgs* args);
    void loginReturnMsg(MsgSender sender, const MsgArgs* args);
    void listen(bool listening);

    void chooseLogin();
    /// The login of a start with internet, once the privacy notice is out of the way.
    void chooseOnlineLogin();
    void probeFrameRate();
    void layOutForStore();
    /// Makes the loadout that the player chose last the current one.
    void restoreBag();
    void showPendingRewards();
    /// A button of the left column or the top bar, by name.
    SceneObject& button(std::string_view name) const;
    void setShown(std::initializer_list<std::string_view> names, bool shown) const;
    /// Puts a button `kMenuSpacing` below another.
    void placeBelow(std::string_view name, std::string_view above) const;
    void enterSingleplayer(int gameMode);
    void switchCameras(bool tabView);
    /// The level, the name and the experience bar.
    void showPlayerBar(bool shown);
    /// Whether a tab view may change the loadout that the preview shows.
    static bool changesLoadout(const BaseView& view);

    /// Where the template puts each button of the left column; every layout starts from there.
    std::vector<std::pair<Handle<SceneObject>, Vec3>> designedPlaces_;
    Handle<SceneObject> mainGo_;
    Handle<SceneObject> topMenu_;
    Handle<SceneObject> leftMenu_;
    Handle<SceneObject> bottomMenu_;
    Handle<ui::Image> barExp_;
    Handle<ui::Text> txtPlayerLv_;
    Handle<ui::Text> txtPlayerName_;
    Handle<ui::Text> txtViewTitle_;
    Handle<ui::Text> txtBanknote_;
    Handle<ui::Text> txtGold_;
    Handle<BaseView> currTabView_;
    Handle<SceneObject> cameraObj_;
    Handle<SceneObject> mainCameraObj_;
    Handle<SceneObject> sceneCameraObj_;
    Handle<SceneObject> playerModel_;
    Handle<SceneObject> playerWeaponRoot_;
    Handle<SceneObject> currWeapon_;
    /// What the weapon on show wore before a camouflage was put on it.
    WeaponTextureList defautTextureList_;
    double playAdTime_ = -ShopMgr::kAdCoolDownSeconds;
    float bgmVolume_ = 0.1f;
    /// Set once the music has reached the setting's volume.
    bool fadedIn_ = false;
    /// Set when a view that may change the loadout gave way to another tab view, not to the root screen.
    bool previewStale_ = false;
    /// Whether a field had the keyboard at the last step.
    bool fieldHadFocus_ = false;
};

}  // namespace qv
