/*
 * Drives the main menu: it picks a login, fills the player bar and the weapon preview, and opens
 * the other views as tabs. currTabView_ holds the open tab, or the menu itself when none is open,
 * and showEnterView and doBackView are the two ways between those states. The buttons' layout is
 * built in layers, first the designed places, then the store's changes, then the offline ones, so
 * the order of those calls matters. Player data may be missing until a login succeeds, and many
 * handlers test for it. Bus messages bring later changes in.
 */
#include "game/menus/MainUI.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/CustomizeMgr.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Fps.h"
#include "game/foundation/Main.h"
#include "game/foundation/MarkAsPersistent.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/StoredLogin.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/ui/PopupPrivacyView.h"
#include "game/foundation/ui/PopupReward.h"
#include "game/foundation/ui/PopupTips.h"
#include "game/foundation/ui/PopupView.h"
#include "game/foundation/util/DebugUtil.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/menus/LoginView.h"
#include "game/menus/MultiplayerView.h"
#include "game/menus/OrrinAdsController.h"
#include "game/menus/PlayerDataView.h"
#include "game/menus/SettingView.h"
#include "game/menus/ShopMgr.h"
#include "game/menus/ShopView.h"
#include "game/menus/SingleplayerView.h"
#include "game/menus/TaskView.h"
#include "game/menus/WeaponView.h"
#include "game/player/WeaponTags.h"
#include "kit/ads/AdCard.h"

namespace qv {
namespace {

constexpr float kProbeSeconds = 4;
constexpr float kMusicStep = 0.05f;
constexpr float kMusicStart = 0.1f;
// The fade takes one kMusicStep every this many frames, so its speed follows the frame rate.
constexpr int kMusicFadeFrames = 10;
constexpr int kMultiplayerLevel = 2;

// For these stores layOutForStore takes away the shop button and makes the gold and banknote
// counters plain displays; doBackView asks again so as not to bring the shop back.
bool isDomesticAndroid(StoreType store) {
    return store == StoreType::Appstore || store == StoreType::Android || store == StoreType::Android_Tarsk;
}

std::string levelText() {
    const PlayerDataMgr& data = PlayerDataMgr::getInstance();
    // Without player data the level reads 1.
    const int lv = data.playerDataVo ? data.playerDataVo->lv : 1;
    return LocalizationText::GetText("Level") + ": " + std::to_string(lv);
}

/// Whether something lies over the whole menu: an advertisement, or what the loading layer holds (the loading
/// screen, the privacy notice).
bool isCovered() {
    return AdCard::isShowing() || UIMgr::loadingLayerShown();
}

}  // namespace

QV_COMPONENT(MainUI, BaseView) {}

void MainUI::onWake() {
    instance = this;
    // A host is made only when no Main is set yet, so coming back to the menu does not add a
    // second one.
    if (!main) {
        SceneObject& host = SceneObject::create("Main");
        main = &host.add<Main>();
        mainGo_ = &host;
    }
    if (mainGo_) mainGo_->getOrAdd<MarkAsPersistent>();

    topMenu_ = &object().child("TopMenu");
    leftMenu_ = &object().child("LeftMenu");
    bottomMenu_ = &object().child("BottomMenu");
    barExp_ = &topMenu_->require<ui::Image>("BarExp/BarExp");
    txtPlayerLv_ = &topMenu_->require<ui::Text>("TxtPlayerLv");
    txtPlayerName_ = &topMenu_->require<ui::Text>("TxtPlayerName");
    txtViewTitle_ = &topMenu_->require<ui::Text>("TxtViewTitle");
    txtBanknote_ = &topMenu_->require<ui::Text>("BtnBanknote/TxtBanknote");
    txtGold_ = &topMenu_->require<ui::Text>("BtnGold/TxtGold");

    onClick("TopMenu/BtnBack", &MainUI::onBackClick);
    onClick("TopMenu/BtnPlayerData", &MainUI::onPlayerDataClick);
    onClick("TopMenu/BtnGold", &MainUI::onGoldClick);
    onClick("TopMenu/BtnBanknote", &MainUI::onBanknoteClick);
    onClick("TopMenu/BtnTask", &MainUI::onTaskClick);
    onClick("TopMenu/BtnRanking", &MainUI::onRankingClick);
    onClick("LeftMenu/BtnMultiplayer", &MainUI::onMultiplayerClick);
    onClick("LeftMenu/BtnSingleplayer", &MainUI::onSingleplayerClick);
    onClick("LeftMenu/BtnZombie", &MainUI::onZombieClick);
    onClick("LeftMenu/BtnWeapon", &MainUI::onWeaponClick);
    onClick("LeftMenu/BtnShop", &MainUI::onShopClick);
    onClick("LeftMenu/BtnSetting", &MainUI::onSettingClick);
    onClick("LeftMenu/BtnProfile", &MainUI::onPlayerDataClick);
    onClick("BtnWatchAD", &MainUI::onWatchADClick);

    // The places must be recorded before layOutForStore moves anything, since each later layout
    // starts again from them.
    for (SceneObject* button : leftMenu_->children()) designedPlaces_.emplace_back(button, button->localPosition());
    // What this platform and store never offer (a desktop has no gold, so neither its counter nor the shop that
    // sells for it) is gone from the first frame, not only once a login has filled the screen.
    layOutForStore();
    if (Main::store == StoreType::Android_Tarsk) bottomMenu_->child("TxtTips").setActive(true);
}

void MainUI::onEnable() {
    Input::setCursorCaptured(false);
    // The menu in its own tab handle means that no tab is open; hideCurrView, doBackView and the
    // Escape key rely on this.
    currTabView_ = this;
    viewTitle = "主界面";
    listen(true);
}

void MainUI::onDisable() {
    // Another menu may have registered itself since; its handle must not be cleared.
    if (instance.get() == this) instance = nullptr;
    listen(false);
}

// One table serves both adding and removing, so a listener entered here is also taken off when the
// menu is disabled.
void MainUI::listen(bool listening) {
    static constexpr MessagerMgr::Listener<MainUI> kListeners[] = {
        {MsgType::REF_PLAYER_INFO, &MainUI::refPlayerInfo},
        {MsgType::CHECK_TASK_STATE, &MainUI::checkTaskState},
        {MsgType::LOGIN_RETURN_MSG, &MainUI::loginReturnMsg},
    };
    MessagerMgr::getInstance().setListening<MainUI>(this, kListeners, listening);
}

void MainUI::onStart() {
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    // Loaded only when not held already, and before the music and the frame-rate probe below,
    // which read the settings.
    if (!data.settingVo) {
        data.loadSettingData();
        BasisXmlMgr::getInstance().loadTipLoadingData();
    }
    // Player data that is already there, as after a battle, fills the screen without another
    // login.
    if (data.playerDataVo) {
        showViewInfo();
    } else {
        chooseLogin();
    }
    if (!Main::debug) {
        if (SceneObject* fpsInfo = World::find("FPSInfo")) fpsInfo->setActive(false);
    }
    // A player who turned the music off hears none while it fades in.
    bgmVolume_ = std::min(kMusicStart, PlayerDataMgr::settings().musicVolume);
    SoundUtil::playBGM(SoundUtil::kMenuMusic, this, bgmVolume_);
    probeFrameRate();
}

void MainUI::chooseLogin() {
    // The connection is tested first: an offline player gets the offline profile and waits for no
    // notice.
    if (!Device::isOnline()) {
        PlayerDataMgr::getInstance().setOfflineModeInfo();
        return;
    }
    // The account server learns nothing of this device, not even its identifier, before the player has accepted
    // the privacy notice: the login waits for the notice's accept button.
    if (PopupPrivacyView* notice = World::findComponent<PopupPrivacyView>()) {
        // The button may be tapped much later, so the action holds a handle and tests it instead
        // of relying on the menu still being there.
        notice->okAction = [menu = Handle<MainUI>(this)] {
            if (menu) menu->chooseOnlineLogin();
        };
        return;
    }
    chooseOnlineLogin();
}

// Desktops come in as guests. Elsewhere the stored login decides: none opens the login view, a
// complete account is sent again, and anything else is a guest.
void MainUI::chooseOnlineLogin() {
    UserMsgController& server = UserMsgController::getInstance();
    if (Main::isPC()) {
        server.loginAsGuest();
        return;
    }
    const std::optional<LoginKind> kind = StoredLogin::kind();
    if (!kind) {
        LoginView::getInstance().Open();
        return;
    }
    const std::optional<std::string> storedId = StoredLogin::userId();
    const std::optional<std::string> storedPassword = StoredLogin::password();
    // An account of which the id or the password is no longer stored falls through to the guest
    // login below.
    if (kind == LoginKind::Account && storedId && storedPassword) {
        UserMsgController::userId = storedId;
        UserMsgController::password = storedPassword;
        UserMsgController::isAccountLogin = true;
        server.sendLogin(*storedId, *storedPassword);
        return;
    }
    server.loginAsGuest();
}

void MainUI::probeFrameRate() {
    // The probe can only lower the quality to Low, so it is pointless below Medium, and a stored
    // quality is not overruled by it.
    const bool worthProbing = Main::isMobile() && PlayerDataMgr::settings().graphicsQuality >= QualityLevel::Medium &&
                              !SettingVo::storedQuality();
    if (!worthProbing || !Fps::instance) return;
    Fps::instance->object().setActive(true);
    Fps::instance->setEnabled(true);
    // The counter has to run to measure, but its figure stays hidden from the player.
    if (ui::Text* label = Fps::instance->lblFps.get()) label->setEnabled(false);
    after(kProbeSeconds, this, [] {
        // The counter may have gone during the four seconds, so it is looked up again.
        if (!Fps::instance) return;
        if (Fps::instance->IsStandFPS()) {
            DebugUtil::log("当前达到了标准的FPS", DebugUtil::INFO);
        } else {
            DebugUtil::log("当前没有达到了标准的", DebugUtil::INFO);
            PlayerDataMgr::getInstance().setGraphicsQuality(QualityLevel::Low);
        }
        Fps::instance->object().setActive(false);
    });
}

void MainUI::showViewInfo() {
    // The bag comes first because showPlayerInfo draws the weapon of the current bag. Likewise
    // layOutForStore precedes showOfflineView, which moves buttons relative to where the store's
    // layout left them.
    restoreBag();
    showPlayerInfo();
    txtViewTitle_->text.clear();
    button("BtnBack").setActive(false);
    layOutForStore();
    showPendingRewards();
    BattleMgr& battle = BattleMgr::getInstance();
    if (battle.isPingHighExit) {
        // The flag is cleared as it is read, so the message appears once for each such exit.
        battle.isPingHighExit = false;
        PopupMsgBox::Show("", LocalizationText::GetText("Msg_11"));
    }
    // The menu listens to this message itself: checkTaskState answers it by setting the red dot on
    // the task button.
    MessagerMgr::getInstance().sendMessage(this, MsgType::CHECK_TASK_STATE);
    showOfflineView();
    if (mainGo_ && !mainGo_->get<OrrinAdsController>()) mainGo_->add<OrrinAdsController>();
}

void MainUI::restoreBag() {
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    const std::optional<int> bag = Device::settings().getInt(WeaponView::kCurBagKey, 1, WeaponMgr::kBagCount);
    // The stored bag is taken only if the player has a weapon list for it; the comparison with the
    // current bag avoids setting it again.
    if (bag && data.playerDataVo && *bag != data.curBagId && data.getSelectBagWeaponList(*bag)) data.setCurBagId(*bag);
}

void MainUI::layOutForStore() {
    // A second login lays the column out again, from the same places.
    for (auto& [button, place] : designedPlaces_) {
        if (button) button->setLocalPosition(place);
    }
    SceneObject& setting = button("BtnSetting");
    SceneObject& profile = button("BtnProfile");
    if (Main::isPC()) {
        // The balance takes the place of the gold that a desktop has not, beside the tasks.
        button("BtnBanknote").setLocalPosition(button("BtnGold").localPosition());
        button("BtnGold").setActive(false);
        button("BtnBanknote").require<ui::Button>().interactable = false;
        setShown({"BtnWatchAD", "BtnShop"}, false);
        // The profile has to read the settings button's place before that button moves up. With
        // the shop at height -360 and the settings at -440, the profile ends at -440 and the
        // settings at -360. In the other order both would land on -360.
        profile.setLocalPosition(setting.localPosition());
        setting.setLocalPosition(button("BtnShop").localPosition());
    } else if (isDomesticAndroid(Main::store)) {
        button("BtnGold").require<ui::Button>().interactable = false;
        button("BtnBanknote").require<ui::Button>().interactable = false;
        button("BtnShop").setActive(false);
        // From top to bottom, because the second call reads the place that the first has just set.
        placeBelow("BtnSetting", "BtnWeapon");
        placeBelow("BtnProfile", "BtnSetting");
    }
}

void MainUI::showPendingRewards() {
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    const auto rewards = data.rewardList;
    // With nothing above zero there is neither a box nor the advertisement that follows it.
    if (std::ranges::none_of(rewards, [](int amount) { return amount > 0; })) return;
    const int banknotes = rewards[PlayerDataMgr::kBanknote];
    Action tripled;
    // Three times no banknotes is nothing: a battle that earned none offers no advertisement to watch for it.
    if (banknotes > 0) {
        // The amount is captured by value, since the reward list is reset below, before the player
        // can tap. A battle that earned 50 banknotes sends 150.
        tripled = [banknotes] {
            ShopMgr::getInstance().playRewardedAd(false, false, false, AdType::OrrinAds);
            // Credited at once, whether or not the advertisement is watched to its end.
            UserMsgController::getInstance().sendADSuccessfully(UserMsgController::kBanknoteReward, 3 * banknotes);
        };
    }
    PopupReward::Show("", rewards[PlayerDataMgr::kGold], banknotes, rewards[PlayerDataMgr::kExp], {}, {},
                      std::move(tripled));
    // Reset once handed to the box, or the next showViewInfo would offer the same rewards again.
    data.resetReward();
    ShopMgr::getInstance().playAd();
}

void MainUI::showPlayerInfo() {
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    if (!data.playerDataVo) return;
    const PlayerDataVo& player = *data.playerDataVo;
    txtPlayerLv_->text = levelText();
    txtPlayerName_->text = player.name;
    txtBanknote_->text = std::to_string(player.banknote);
    txtGold_->text = std::to_string(player.gold);

    const std::vector<double>& table = BasisXmlMgr::getInstance().expList;
    // A level below 1 is raised to 1, which keeps table[lv - 1] inside the table.
    const int lv = std::max(player.lv, 1);
    if (lv < static_cast<int>(table.size())) {
        // Entry lv - 1 is where the level starts and entry lv where the next one does. At level 3,
        // with entries 300 and 500 and 400 points of experience, the bar is half full.
        const double low = table[lv - 1];
        const double high = table[lv];
        // Two equal or falling entries give a full bar and avoid a division by zero.
        barExp_->fill = high > low ? static_cast<float>((player.exp - low) / (high - low)) : 1.f;
    } else {
        // The last level of the table has no next entry to climb to, so its bar is full.
        barExp_->fill = 1;
    }

    if (SceneObject* cameraRoot = World::find("CameraRoot")) {
        cameraObj_ = cameraRoot->find("Camera");
        mainCameraObj_ = cameraRoot->find("Main Camera");
        sceneCameraObj_ = cameraRoot->find("Scene Camera");
    }
    if (SceneObject* model = World::find("SEALModel")) {
        playerModel_ = model;
        playerWeaponRoot_ = nullptr;
        model->visit([this](SceneObject& node) {
            // The visit goes on through the whole model, but only the first tagged node is kept.
            if (!playerWeaponRoot_ && node.get<WeaponsRootTag>()) playerWeaponRoot_ = &node;
        });
        // Behind a tab view the preview is hidden, and the armoury's model may hold the one mounted sight: the
        // preview is brought up to date on the way back.
        if (currTabView_ && currTabView_.get() != this) {
            previewStale_ = true;
        } else {
            showPlayerWeapon();
        }
    }
}

void MainUI::showPlayerWeapon() {
    // The last camouflaged weapon gets its own textures back before another is chosen. Were this
    // left until after a new camouflage, or skipped, setDefaultCamouflage could record a
    // camouflaged texture as the original.
    restoreTextures(defautTextureList_);
    // The sight mounted before goes, so that sights never pile up on the preview and a choice of none shows none.
    CustomizeMgr::getInstance().clearCurrSightObj();
    if (!playerWeaponRoot_ || !PlayerDataMgr::getInstance().playerDataVo) return;

    const WeaponMgr& weapons = WeaponMgr::getInstance();
    const WeaponPo* shown = nullptr;
    for (const auto& [slot, ids] : PlayerDataMgr::getInstance().getCurbagWeaponList()) {
        for (int id : ids) {
            const WeaponPo* weapon = weapons.getWeaponById(id);
            if (weapon && weapon->type == WeaponEquipType::Primary) {
                shown = weapon;
                break;
            }
        }
        // The inner break leaves only the ids of one slot; this one ends the search at the first
        // primary weapon of the bag.
        if (shown) break;
    }
    // Weapon ids count from 1 and the children from 0, so weapon 7 is child 6. An id beyond the
    // last child has no model here, and the models stay as they were.
    if (!shown || shown->id > playerWeaponRoot_->childCount()) return;

    for (int index = 0; index < playerWeaponRoot_->childCount(); ++index) {
        playerWeaponRoot_->childAt(index)->setActive(index == shown->id - 1);
    }
    currWeapon_ = playerWeaponRoot_->childAt(shown->id - 1);

    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    const auto firstOf = [](const std::vector<int>& list) { return list.empty() ? 0 : list.front(); };
    const int camouflage = firstOf(data.getCurCamouflageList());
    const int effect = firstOf(data.getCurEffectList());
    int sight = firstOf(data.getCurSightList());
    // A choice of 0 means none, and the weapon's default sight stands in for it. Camouflage and
    // effect have no such substitute.
    if (sight == 0) sight = shown->defaultSight;

    CustomizeMgr& customizes = CustomizeMgr::getInstance();
    // The attachments go on the figure's own layer, so that they hide with it behind a tab view.
    const int layer = currWeapon_->layer();
    // Turns down an id without a record, the record with id 0 and a record of another type, so
    // that such a choice leaves the weapon without that attachment.
    const auto applies = [&customizes](int id, CustomizeType type) {
        const CustomizePo* record = customizes.getCustomizeById(id, type);
        return record && record->id != 0 && record->type == type;
    };
    if (applies(camouflage, CustomizeType::Camo)) {
        // The original textures must be recorded before the camouflage replaces them, because the
        // next showPlayerWeapon restores them from this list.
        setDefaultCamouflage();
        customizes.setWeaponCamouflage(currWeapon_.get(), camouflage);
    }
    if (applies(effect, CustomizeType::Effect)) {
        customizes.clearCurrEffectList();
        customizes.setWeaponEffect(currWeapon_.get(), effect, layer, CustomizeMgr::kLocalPlayer);
    }
    if (applies(sight, CustomizeType::Sight)) customizes.setWeaponSight(currWeapon_.get(), sight, layer);
}

void MainUI::setDefaultCamouflage() {
    if (!currWeapon_) return;
    defautTextureList_ = defaultTexturesOf(*currWeapon_);
}

// Runs after each return to the menu as well as at login, because doBackView shows buttons again
// that offline play has to hide.
void MainUI::showOfflineView() {
    if (PlayerDataMgr::getInstance().offlineMode) {
        txtViewTitle_->text = LocalizationText::GetText("OfflineMode");
        setShown({"BtnMultiplayer", "BtnShop", "BtnProfile", "BtnWatchAD", "BtnGold", "BtnBanknote", "BtnTask",
                  "BtnRanking"},
                 false);
        // Single player takes the place of the hidden multiplayer button; the two below then
        // follow from it, each reading the place set just before.
        button("BtnSingleplayer").setLocalPosition(button("BtnMultiplayer").localPosition());
        placeBelow("BtnZombie", "BtnSingleplayer");
        placeBelow("BtnSetting", "BtnZombie");
        return;
    }
    const auto placeAt = [this](std::string_view name, float y) {
        SceneObject& target = button(name);
        target.setLocalPosition({target.localPosition().x, y, target.localPosition().z});
    };
    placeAt("BtnSingleplayer", -200);
    placeAt("BtnZombie", -280);
    // The settings button goes one spacing above the profile and keeps its x. For the domestic
    // stores this is where layOutForStore had put it.
    placeAt("BtnSetting", button("BtnProfile").localPosition().y + kMenuSpacing);
}

bool MainUI::changesLoadout(const BaseView& view) {
    // The two views are told apart by their objects' names, so renaming either object would stop
    // the preview from being refreshed after it.
    const std::string& name = view.object().name();
    return name == "WeaponView" || name == "MultiplayerView";
}

void MainUI::showEnterView(BaseView& enterView, bool hideExp) {
    // A tab that is already open is not opened again. Handlers that choose a panel afterwards
    // still run, so the ranking button can switch an open profile view.
    if (currTabView_ && currTabView_->object().name() == enterView.object().name()) return;
    // Left for another tab, the armoury's changes reach the preview when that one leads back.
    if (currTabView_ && currTabView_.get() != this && changesLoadout(*currTabView_)) previewStale_ = true;
    switchCameras(true);
    // The old tab must be closed before currTabView_ moves on, or the new view would be the one
    // closed.
    hideCurrView();
    enterView.Open();
    currTabView_ = &enterView;
    UIMgr::setViewLayer(enterView, static_cast<int>(UILayerType::Game));
    button("BtnBack").setActive(true);
    // The gold and banknote counters are not in this list, so where they can be tapped they still
    // lead to the shop from an open tab.
    setShown({"BtnMultiplayer", "BtnSingleplayer", "BtnZombie", "BtnWeapon", "BtnShop", "BtnSetting", "BtnProfile",
              "BtnWatchAD", "BtnTask", "BtnRanking"},
             false);
    bottomMenu_->setActive(false);
    object().child("LeftShade").setActive(false);
    // A view that keeps the player bar shows it also when it is reached from one that hid it: the profile opened
    // from the shop's top bar names its player.
    showPlayerBar(!hideExp);
    // Read after Open, since a view may set its title there, as LoginView does.
    setViewTitle(enterView.viewTitle);
}

void MainUI::setViewTitle(const std::string& title) {
    txtViewTitle_->text = title;
    txtPlayerLv_->text = levelText();
}

void MainUI::hideCurrView() {
    // With no tab open the handle holds the menu itself, which must not be closed here.
    if (currTabView_ && currTabView_.get() != this) currTabView_->Close();
}

void MainUI::doBackView() {
    // Must come before the tab is closed and the handle reset, since it asks which view is being
    // left. previewStale_ covers changes made in an earlier tab or while the preview was hidden.
    if (previewStale_ || (currTabView_ && changesLoadout(*currTabView_))) showPlayerWeapon();
    previewStale_ = false;
    hideCurrView();
    currTabView_ = this;
    button("BtnBack").setActive(false);
    setShown({"BtnMultiplayer", "BtnSingleplayer", "BtnZombie", "BtnWeapon", "BtnSetting", "BtnProfile"}, true);
    // These two are not in the list above because a desktop has neither and the domestic stores
    // have no shop. The conditions must agree with layOutForStore.
    if (Main::isMobile()) {
        button("BtnWatchAD").setActive(true);
        if (!isDomesticAndroid(Main::store)) button("BtnShop").setActive(true);
    }
    setShown({"BtnTask", "BtnRanking"}, true);
    bottomMenu_->setActive(true);
    object().child("LeftShade").setActive(true);
    showPlayerBar(true);
    txtViewTitle_->text.clear();
    switchCameras(false);
    // Last, so that offline play hides again what the lines above have shown.
    showOfflineView();
}

void MainUI::showPlayerBar(bool shown) {
    txtPlayerLv_->object().setActive(shown);
    txtPlayerName_->object().setActive(shown);
    barExp_->object().parent()->setActive(shown);
}

void MainUI::switchCameras(bool tabView) {
    // Tabs use the first two cameras and the bare menu the third. Any of them may be unset, if
    // showPlayerInfo has not run or did not find it.
    if (cameraObj_) cameraObj_->setActive(tabView);
    if (mainCameraObj_) mainCameraObj_->setActive(tabView);
    if (sceneCameraObj_) sceneCameraObj_->setActive(!tabView);
}

SceneObject& MainUI::button(std::string_view name) const {
    if (name == "BtnWatchAD") return object().child(name);
    // The left column is searched before the top bar, so a name found in both means the left
    // button.
    if (SceneObject* inLeft = leftMenu_->find(name)) return *inLeft;
    return topMenu_->child(name);
}

void MainUI::setShown(std::initializer_list<std::string_view> names, bool shown) const {
    for (std::string_view name : names) button(name).setActive(shown);
}

void MainUI::placeBelow(std::string_view name, std::string_view above) const {
    // Reads the upper button's present place, so a chain of calls has to go from top to bottom.
    const Vec3 top = button(above).localPosition();
    button(name).setLocalPosition({top.x, top.y - kMenuSpacing, 0});
}

// The buttons

void MainUI::onBackClick() {
    SoundUtil::playUISound("ui_back");
    doBackView();
}

void MainUI::onPlayerDataClick() {
    SoundUtil::playUISound("ui_menu_click");
    if (!PlayerDataMgr::getInstance().playerDataVo) return;
    PlayerDataView& view = PlayerDataView::getInstance();
    showEnterView(view, false);
    // Chosen after the view is entered. If it is already the open tab, showEnterView returns early
    // and only the panel changes.
    view.ShowView(PlayerDataView::kProfile);
}

void MainUI::onRankingClick() {
    SoundUtil::playUISound("ui_menu_click");
    if (!PlayerDataMgr::getInstance().playerDataVo) return;
    PlayerDataView& view = PlayerDataView::getInstance();
    showEnterView(view, false);
    view.ShowView(PlayerDataView::kRanking);
}

void MainUI::onTaskClick() {
    SoundUtil::playUISound("ui_menu_click");
    if (!PlayerDataMgr::getInstance().playerDataVo) return;
    showEnterView(TaskView::getInstance(), false);
}

void MainUI::onGoldClick() {
    SoundUtil::playUISound("click");
    if (!PlayerDataMgr::getInstance().playerDataVo) return;
    ShopView& view = ShopView::getInstance();
    showEnterView(view, true);
    // The gold counter opens tab 0 and the banknote counter tab 1, while onShopClick leaves the
    // tab to the view.
    view.showTabView(0);
}

void MainUI::onBanknoteClick() {
    SoundUtil::playUISound("click");
    if (!PlayerDataMgr::getInstance().playerDataVo) return;
    ShopView& view = ShopView::getInstance();
    showEnterView(view, true);
    view.showTabView(1);
}

void MainUI::onShopClick() {
    SoundUtil::playUISound("ui_menu_click");
    if (!PlayerDataMgr::getInstance().playerDataVo) return;
    showEnterView(ShopView::getInstance(), true);
}

void MainUI::onWeaponClick() {
    SoundUtil::playUISound("ui_menu_click");
    if (!PlayerDataMgr::getInstance().playerDataVo) return;
    showEnterView(WeaponView::getInstance(), true);
}

void MainUI::onSettingClick() {
    SoundUtil::playUISound("ui_menu_click");
    // Unlike its neighbours this handler does not ask for player data, so the settings can be
    // reached before a login has succeeded.
    showEnterView(SettingView::getInstance(), true);
}

void MainUI::onSingleplayerClick() {
    SoundUtil::playUISound("ui_menu_click");
    enterSingleplayer(static_cast<int>(GameModeType::TeamDeathMatch));
}

void MainUI::onZombieClick() {
    SoundUtil::playUISound("ui_menu_click");
    enterSingleplayer(static_cast<int>(GameModeType::ZombieMode));
}

void MainUI::enterSingleplayer(int gameMode) {
    if (!PlayerDataMgr::getInstance().playerDataVo || !WeaponMgr::getInstance().checkServerEquipWeapon()) {
        PopupMsgBox::Show("", "Verification Failed");
        return;
    }
    // The mode is set before the view opens, so that it is already in place when Open runs.
    BattleMgr::getInstance().selectGameMode = static_cast<GameModeType>(gameMode);
    showEnterView(SingleplayerView::getInstance(), true);
}

void MainUI::onMultiplayerClick() {
    SoundUtil::playUISound("ui_menu_click");
    // Tested before the player data, so that a lost connection is reported as such and not as a
    // failed verification.
    if (!Device::isOnline()) {
        PopupMsgBox::Show("", LocalizationText::GetText("Msg_6"));
        return;
    }
    const PlayerDataMgr& data = PlayerDataMgr::getInstance();
    if (!data.playerDataVo || !WeaponMgr::getInstance().checkServerEquipWeapon()) {
        PopupMsgBox::Show("", "Verification Failed");
        return;
    }
    // Only this one store has the gate: level 1 is turned away and level 2 gets in. The test above
    // has already ruled out missing player data.
    if (Main::store == StoreType::Android && data.playerDataVo->lv < kMultiplayerLevel) {
        // The Android store's gates speak Chinese whatever the language, as its players do.
        PopupMsgBox::Show("", "2级以上才可以进入多人游戏");
        return;
    }
    showEnterView(MultiplayerView::getInstance(), true);
}

void MainUI::onWatchADClick() {
    SoundUtil::playUISound("click");
    if (!PlayerDataMgr::getInstance().playerDataVo) return;
    ShopMgr::getInstance().playRewardedAdFromButton(playAdTime_, true, false);
}

void MainUI::onUpdate() {
    // The field may have let go of the keyboard for this very Escape before this step.
    const bool typing = ui::InputField::focused() || fieldHadFocus_;
    fieldHadFocus_ = ui::InputField::focused() != nullptr;
    // Escape closes what lies on top: an open drop-down's list, else a box (as a tap beside it would), else it leaves
    // the field being typed in, and only then the view under them. Under the loading screen or an advertisement it
    // has nothing to act on.
    if (Input::pressed(Key::Escape) && !isCovered() && !ui::DropDown::closeOpenList() &&
        !PopupView::backKeyOverBoxes() && !typing) {
        if (currTabView_.get() == this) {
            // On the bare menu Escape asks before quitting; in a tab it acts like the back button,
            // unless a loading box is up.
            PopupMsgBox::Show(
                "", LocalizationText::GetText("Msg_5"), [] { Engine::quit(); }, MessageBoxStyleType::OK_CANCLE);
        } else if (!LoadingBox::isShow) {
            onBackClick();
        }
    }
    if (Time::frame() % kMusicFadeFrames == 0) bgmVolumeFade();
}

/// The music fades in once, as the menu opens: afterwards the settings view sets its volume, at once, and a louder
/// choice there is not taken back to where the fade stopped.
void MainUI::bgmVolumeFade() {
    const PlayerDataMgr& data = PlayerDataMgr::getInstance();
    if (!data.settingVo || fadedIn_) return;
    // From 0.1 to a volume of 0.5 takes about eight steps of 0.05, some 80 frames. The target is
    // read at each check, so a change made during the fade moves its end.
    if (bgmVolume_ >= data.settingVo->musicVolume) {
        fadedIn_ = true;
        return;
    }
    bgmVolume_ += kMusicStep;
    SoundUtil::setBGMVolume(bgmVolume_);
}

// The bus

void MainUI::refPlayerInfo(MsgSender, const MsgArgs*) {
    showPlayerInfo();
}

void MainUI::checkTaskState(MsgSender, const MsgArgs*) {
    topMenu_->child("BtnTask/RedDot").setActive(PlayerDataMgr::getInstance().checkHasTaskReward());
}

void MainUI::loginReturnMsg(MsgSender, const MsgArgs* args) {
    LoginView& login = LoginView::getInstance();
    // Opens the view again for a guest whose login was refused after it had closed. If it is still
    // open, Open returns at once and the typed text stays.
    login.Open();
    login.loginReturnMsg(args ? args->get<int>(0) : kLoginUnanswered);
}

}  // namespace qv
