/*
 * Runs the armoury: shows one weapon at a time as a turning model with its attributes, and lets
 * the player equip, buy and customize it. The bag, the class tab and the index within the class
 * pick the weapon; their handlers lead to showWeaponInfo, which rebuilds the model, the buttons
 * and the worn look. The customization panel tries camouflage, effect, sight and barrel on that
 * same model and stores a choice only if the player owns it. Successful purchases arrive as
 * messages, listened for between onEnable and onDisable. The model and the textures saved from it
 * are dropped together by clearWeaponModel.
 */
#include "game/menus/WeaponView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Box.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "game/battle/CustomizeMgr.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/ui/PopupTips.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/menus/ShopMgr.h"
#include "game/player/WeaponTags.h"

namespace qv {
namespace {

// The order is tied to the equip types: onWake passes index + 1 to onClassClick as the type, and
// tabOf goes the other way. A tab moved here would open another class.
constexpr const char* kClassTabs[] = {"TabBox/BtnPrimary", "TabBox/BtnSecondary", "TabBox/BtnMelee",
                                      "TabBox/BtnThrowable"};
// In the order of the entries of attributesOf, which showWeaponAttr matches by position. Each name
// also builds the names of the scene objects: Damage gives BarDamage and TxtDamage.
constexpr const char* kBars[] = {"Damage", "Accuracy", "Range", "Stability", "RateOfFire", "ClipSize", "ReloadTime"};
/// The rows that a melee weapon has no use for, and their labels.
constexpr const char* kRangedRows[] = {"Stability", "RateOfFire", "ClipSize", "ReloadTime"};
// The order follows CustomizeType, whose value showTabView gets as index + 1.
constexpr const char* kCustomizeTabs[] = {"TabCustomize/TabBox/BtnCamo", "TabCustomize/TabBox/BtnEffect",
                                          "TabCustomize/TabBox/BtnSight", "TabCustomize/TabBox/BtnBarrel"};
/// The layer on which the armoury's attachments and effects are drawn, by the camera that shows the model.
constexpr int kPreviewLayer = 31;
// The sight with this id is refused to pistols by fits, even though its record is an optical one.
constexpr int kOpticalOnlyPistolSight = 2005;
constexpr float kEffectDelay = 0.1f;
constexpr float kInsufficientDelay = 0.2f;
constexpr Vec3 kModelPosition{-0.3f, 0, 1.4f};
constexpr Vec3 kModelAngles{0, 270, 0};
constexpr const char* kCameraRoot = "CameraRoot";
constexpr const char* kPreviewCameraName = "Camera";
/// The screen shape that the preview is laid out for; on a narrower one it shrinks, clear of the attribute panel.
constexpr float kPreviewAspect = 16.f / 9;

// Prints the shortest decimal that reads back as the same float, so 0.3f appears as 0.3 without a
// tail of digits.
std::string decimal(float value) {
    return fmt::format("{}", value);
}

/// The table's intervals are decimals that a float holds a hair too large (0.3 s as 0.3000000119), so a plain
/// division gives 199.99998 rounds a minute; the whole part is taken once the quotient is back to its thousandths.
int wholeRoundsPerMinute(float roundsPerMinute) {
    // A real fraction is still cut off: 857.1428 is rounded to 857143 thousandths, becomes 857.143
    // and gives 857.
    constexpr double kThousandths = 1000;
    return static_cast<int>(std::floor(std::round(roundsPerMinute * kThousandths) / kThousandths));
}

std::string localized(std::string_view key) {
    return LocalizationText::GetText(key);
}

/// The class tab that shows a weapon of this type.
int tabOf(int type) {
    // Primary and unknown types both fall to tab 0, so an unexpected type lands on the first tab
    // and not outside kClassTabs.
    return type >= WeaponEquipType::Secondary && type <= WeaponEquipType::Throwable ? type - 1 : 0;
}

// The type name is a method of a weapon record, so a blank record with just the type set is asked.
// That works for a class without weapons too.
std::string equipTypeName(int type) {
    WeaponPo probe;
    probe.type = type;
    return probe.getTypeName();
}

// Whole entries are compared, not parts of the text: 12 is found in 7|12 but not in 112|120.
bool listedIn(const std::string& ids, int id) {
    for (const std::string& entry : split(ids, '|')) {
        if (entry == std::to_string(id)) return true;
    }
    return false;
}

// Can be null; the callers then treat the player as owning nothing and having a balance of 0.
PlayerDataVo* player() {
    return PlayerDataMgr::getInstance().playerDataVo.get();
}

}  // namespace

QV_COMPONENT(WeaponView, BaseView) {}

// Waking and the life of the view

void WeaponView::onWake() {
    for (int tab = 0; tab < static_cast<int>(std::size(kClassTabs)); ++tab) {
        onClick(kClassTabs[tab], [this, tab] { onClassClick(tab + 1); });
    }
    for (int bag = 1; bag <= WeaponMgr::kBagCount; ++bag) {
        onClick(fmt::format("TabBag/BtnBag{}", bag), [this, bag] { onBagClick(bag); });
    }
    onClick("BtnPrev", &WeaponView::onPrevClick);
    onClick("BtnNext", &WeaponView::onNextClick);
    onClick("BtnEquiped", &WeaponView::onEquipedClick);
    onClick("BtnBuy", &WeaponView::onBuyClick);
    onClick("BtnFreeBanknote", &WeaponView::onFreeBanknoteClick);
    onClick("BtnCustomize", &WeaponView::onCustomizeClick);
    onClick("TabCustomize/BtnBack", &WeaponView::onCustomizeBackClick);
    onClick("TabCustomize/BtnUnlock", &WeaponView::onUnlockClick);
    for (int tab = 0; tab < static_cast<int>(std::size(kCustomizeTabs)); ++tab) {
        onClick(kCustomizeTabs[tab], [this, tab] {
            SoundUtil::playUISound("click");
            showTabView(tab);
        });
    }
    auto& drag = part<ui::DragArea>("BgRect");
    drag.dragged.connect(this, &WeaponView::onDragToRot);
    drag.released.connect(this, &WeaponView::onDragToRotEnd);

    // The panel's laid-out place is kept because showWeaponAttr lowers the panel for melee
    // weapons. It starts from this value every time, so going through several melee weapons does
    // not push the panel further down.
    weaponAttrPos_ = object().child("WeaponAttr").localPosition();
    object().child("TabCustomize/CustomizeItem").setActive(false);
    // Hidden from the start, so the first showWeaponInfo finds the panel closed and
    // showOrHideCustomize returns at once.
    object().child("TabCustomize").setActive(false);
    object().child("BtnCustomize").setActive(false);
    if (Main::isPC()) object().child("BtnFreeBanknote").setActive(false);
}

void WeaponView::onEnable() {
    listen(true);
}

// The model is created without this view as its parent, so hiding the view would not take it away;
// it is destroyed here.
void WeaponView::onDisable() {
    listen(false);
    clearWeaponModel();
}

// One table serves both for starting and for stopping, so a message added here is also released in
// onDisable.
void WeaponView::listen(bool listening) {
    static constexpr MessagerMgr::Listener<WeaponView> kListeners[] = {
        {MsgType::BUY_WEAPON_SUCCESS, &WeaponView::buyWeaponSuccess},
        {MsgType::BUY_CUSTOMIZE_SUCCESS, &WeaponView::buyCustomizeSuccess},
    };
    MessagerMgr::getInstance().setListening<WeaponView>(this, kListeners, listening);
}

void WeaponView::Open() {
    if (isOpen()) return;
    viewTitle = localized("Weapon");
    object().setActive(true);
    showViewInfo();
    const PlayerDataMgr& data = PlayerDataMgr::getInstance();
    // Effects go on only above the lowest quality, but Close turns them off without asking, so a
    // quality lowered in between cannot leave them running.
    if (data.settingVo && data.settingVo->graphicsQuality > QualityLevel::VeryLow) {
        if (Camera* camera = Camera::main()) {
            if (auto* effects = camera->object().get<ScreenEffects>()) effects->setEnabled(true);
        }
    }
}

void WeaponView::Close() {
    object().setActive(false);
    if (Camera* camera = Camera::main()) {
        if (auto* effects = camera->object().get<ScreenEffects>()) effects->setEnabled(false);
    }
}

void WeaponView::showViewInfo() {
    // Offline there is no account to credit, so a video would earn nothing: the offer goes, as the main screen's does.
    if (Main::isMobile()) object().child("BtnFreeBanknote").setActive(!PlayerDataMgr::getInstance().offlineMode);
    // Replays a click on the current bag, which marks its tab and builds the weapon on show. The
    // click sound comes with it.
    onBagClick(PlayerDataMgr::getInstance().curBagId);
    sizeFreeBanknoteLabel();
}

void WeaponView::sizeFreeBanknoteLabel() {
    SceneObject& button = object().child("BtnFreeBanknote");
    const auto& label = button.require<ui::Text>("Text");
    const Vec4 margin = label.object().require<ui::Box>().margin;
    // The limits apply to the text alone and the margins come on top: a text 120 wide, if within
    // the limits, with side margins of 10 and 14 makes a button 144 wide.
    const float width = std::clamp(label.preferredSize().x, kFreeBanknoteLabelMin, kFreeBanknoteLabelMax);
    // The label fills the button within its margins, so the button is made as wide as the label needs.
    button.require<ui::Box>().size.x = width + margin.x + margin.z;
}

// Bags, classes and the weapon on show

void WeaponView::onBagClick(int bagId) {
    SoundUtil::playUISound("click");
    SceneObject& bags = object().child("TabBag");
    for (int index = 0; index < bags.childCount(); ++index) {
        // Bags count from 1 and children from 0, so bag 2 lights the second child. The tab's
        // children must therefore stand in bag order.
        if (SceneObject* outline = bags.childAt(index)->find("OutLine")) outline->setActive(bagId == index + 1);
    }
    // Must precede showWeaponInfo, since the equipped weapons and the stored customizations are
    // read for the current bag.
    PlayerDataMgr::getInstance().setCurBagId(bagId);
    Device::settings().set(kCurBagKey, bagId);
    showWeaponInfo();
}

// The index starts again at 0 because the old one counted within another class and could lie
// beyond the end of this one.
void WeaponView::onClassClick(int equipType) {
    SoundUtil::playUISound("ui_switch");
    currWeaponEquipType_ = equipType;
    currWeaponTypeIndex_ = 0;
    showWeaponInfo();
}

void WeaponView::onPrevClick() {
    SoundUtil::playUISound("click");
    const int count = WeaponMgr::getInstance().getWeaponCountByType(currWeaponEquipType_);
    // With one weapon or none there is nowhere to step, and the model is not rebuilt. Otherwise
    // the index wraps round: among 5 weapons, Prev goes from 0 to 4 and Next from 4 to 0.
    if (count <= 1) return;
    currWeaponTypeIndex_ = currWeaponTypeIndex_ <= 0 ? count - 1 : currWeaponTypeIndex_ - 1;
    showWeaponInfo();
}

void WeaponView::onNextClick() {
    SoundUtil::playUISound("click");
    const int count = WeaponMgr::getInstance().getWeaponCountByType(currWeaponEquipType_);
    if (count <= 1) return;
    currWeaponTypeIndex_ = currWeaponTypeIndex_ >= count - 1 ? 0 : currWeaponTypeIndex_ + 1;
    showWeaponInfo();
}

// Fills the class tabs from the current bag, taking the first id of each slot. A slot that is
// empty or holds an unknown id leaves its tab untouched.
void WeaponView::showEquipInfo() {
    const WeaponMgr& weapons = WeaponMgr::getInstance();
    for (const auto& [slot, ids] : PlayerDataMgr::getInstance().getCurbagWeaponList()) {
        const WeaponPo* weapon = ids.empty() ? nullptr : weapons.getWeaponById(ids.front());
        if (!weapon) continue;
        SceneObject& tab = object().child(kClassTabs[tabOf(weapon->type)]);
        tab.require<ui::Image>("WeaponIcon").loadPicture("Image/Icon/Weapon/Icon/" + weapon->icon);
        const bool selected = weapon->type == currWeaponEquipType_;
        tab.child("OutLine").setActive(selected);
        const char* colour = selected ? "#FFFFFF" : "#585858";
        tab.require<ui::Text>("TxtEquipType").text =
            fmt::format("<color={}>{}</color>", colour, equipTypeName(weapon->type));
        tab.require<ui::Text>("TxtEquipName").text =
            fmt::format("<color={}>{}</color>", colour, ui::literal(localized(weapon->name)));
    }
}

// Rebuilds the view for the chosen class and index; bag, class, arrow and equip actions all end
// here. Ownership and the bag decide the buttons: a weapon not owned shows its price on Buy, an
// owned one outside the bag offers Equip, and one in the bag shows a dead Equipped. A throwable in
// the bag differs: its button stays live and reads Unload, and it cannot be customized.
void WeaponView::showWeaponInfo() {
    // Spin and zoom belong to the previous model. The new one is made at its plain showSize, so a
    // zoom left over here would make the first wheel or pinch step jump.
    rotateSpeed_ = 0;
    addScale_ = 0;
    showEquipInfo();
    currWeaponPo_ = WeaponMgr::getInstance().getWeaponByType(currWeaponEquipType_, currWeaponTypeIndex_, 0);
    // clearWeaponModel leaves this list alone, so the previous weapon's effects have to be dropped
    // here.
    CustomizeMgr::getInstance().clearCurrEffectList();

    SceneObject& equip = object().child("BtnEquiped");
    SceneObject& buy = object().child("BtnBuy");
    SceneObject& customize = object().child("BtnCustomize");
    // Closing an open panel switches the equip and customize buttons and the attributes back on,
    // so this must come before the lines below that decide whether they show.
    showOrHideCustomize(false, false);
    if (!currWeaponPo_) {
        // A class without weapons shows nothing to act on.
        clearWeaponModel();
        for (SceneObject* part : {&equip, &buy, &customize, &object().child("WeaponAttr")}) part->setActive(false);
        object().require<ui::Text>("TxtWeaponType").text = equipTypeName(currWeaponEquipType_);
        object().require<ui::Text>("TxtWeaponName").text.clear();
        return;
    }
    const WeaponPo& weapon = *currWeaponPo_;
    showWeaponAttr(weapon);
    addWeaponModel(weapon);

    const PlayerDataVo* record = player();
    const bool owned = record && record->ownsWeapon(weapon.id);
    const bool inBag = owned && WeaponMgr::isEquipped(weapon);
    const bool throwable = weapon.type == WeaponEquipType::Throwable;
    buy.setActive(!owned);
    equip.setActive(owned);
    customize.setActive(inBag && !throwable);
    auto& equipButton = equip.require<ui::Button>();
    auto& equipText = equip.require<ui::Text>("Text");
    if (!owned) {
        buy.require<ui::Text>("Text").text = std::to_string(weapon.price);
    } else if (inBag && !throwable) {
        equipButton.interactable = false;
        equipText.text = localized("Equipped");
    } else {
        equipButton.interactable = true;
        equipText.text = localized(inBag ? "Unload" : "Equip");
    }
    // Customizations are stored by weapon type and bag, not by weapon. A weapon outside the bag
    // would wear those of the equipped one, so it gets just its own default sight.
    if (inBag && !throwable) {
        applyStoredLook(weapon);
    } else {
        mountDefaultSight(weapon);
    }
}

// Gives one bar and text per row, in the order of kBars. Damage 46 fills 46 / 115 = 0.4. For
// accuracy and stability a lower table value is better: 2 is shown as 5 and fills 5 / 7.
// rateOfFire is the seconds between shots: 0.1 gives 600 rounds a minute and a fill of 0.6. A
// reload of 2 seconds fills (5 - 2) / 5 = 0.6 but is printed as 2.
std::vector<WeaponView::Attribute> WeaponView::attributesOf(const WeaponPo& weapon) {
    // std::clamp passes NaN through, so anything not finite is made 0 first. Infinity thus gives
    // an empty bar, not a full one.
    const auto within = [](float fill) { return std::clamp(std::isfinite(fill) ? fill : 0.f, 0.f, 1.f); };
    // An interval of 0 would be divided by; such a weapon gets an empty bar and a dash.
    const bool fires = weapon.rateOfFire > 0;
    const float roundsPerMinute = fires ? 60 / weapon.rateOfFire : 0;
    return {
        {within(weapon.damage / 115.f), std::to_string(weapon.damage)},
        {within((7 - weapon.accuracy) / 7), decimal(7 - weapon.accuracy)},
        {within(weapon.range / 800), decimal(weapon.range) + " " + localized("Metre")},
        {within((7 - weapon.stability) / 7), decimal(7 - weapon.stability)},
        {within(roundsPerMinute / 1000),
         fires ? std::to_string(wholeRoundsPerMinute(roundsPerMinute)) + " " + localized("RPM") : std::string("-")},
        {within(weapon.clipSize / 200.f), std::to_string(weapon.clipSize) + " " + localized("Rounds")},
        {within((5 - weapon.reloadTime) / 5), decimal(weapon.reloadTime) + " " + localized("Second")},
    };
}

void WeaponView::showWeaponAttr(const WeaponPo& weapon) {
    object().require<ui::Text>("TxtWeaponType").text = weapon.getTypeName();
    object().require<ui::Text>("TxtWeaponName").text = localized(weapon.name);
    SceneObject& panel = object().child("WeaponAttr");
    // A throwable's panel is hidden but still filled, so the rows never keep another weapon's
    // values.
    panel.setActive(weapon.type != WeaponEquipType::Throwable);
    const std::vector<Attribute> attributes = attributesOf(weapon);
    for (std::size_t row = 0; row < std::size(kBars); ++row) {
        SceneObject& bar = panel.child(fmt::format("Bar{}", kBars[row]));
        bar.require<ui::Image>(fmt::format("Bar{}", kBars[row])).fill = attributes[row].fill;
        bar.require<ui::Text>(fmt::format("Txt{}", kBars[row])).text = attributes[row].text;
    }
    const bool melee = weapon.type == WeaponEquipType::Melee;
    for (const char* row : kRangedRows) {
        panel.child(fmt::format("Bar{}", row)).setActive(!melee);
        panel.child(fmt::format("Lable{}", row)).setActive(!melee);
    }
    panel.setLocalPosition(melee ? weaponAttrPos_ - Vec3(0, kMeleeDrop, 0) : weaponAttrPos_);
    SceneObject& buy = object().child("BtnBuy");
    if (weapon.buyType == BuyType::Gold || weapon.buyType == BuyType::Banknote) {
        buy.child("ImgGold").setActive(weapon.buyType == BuyType::Gold);
        buy.child("ImgBanknote").setActive(weapon.buyType == BuyType::Banknote);
    }
}

// Shrinks in proportion to the missing width: a size of 1.2 on a 4:3 screen becomes 1.2 * 1.333 /
// 1.778 = 0.9. Wider screens do not enlarge it, and an aspect of 0 or less leaves the size as it
// is.
float WeaponView::previewScale(float size, float aspect) {
    return aspect > 0 && aspect < kPreviewAspect ? size * aspect / kPreviewAspect : size;
}

void WeaponView::addWeaponModel(const WeaponPo& weapon) {
    clearWeaponModel();
    const Template* source = Template::find("Prefab/Model/Weapon/" + weapon.model);
    // The view goes on without a model when there is no template. currWeapon_ is then null, which
    // the turning, zooming and texture-saving code tests for.
    if (!source) return;
    SceneObject& model = instantiate(*source, kModelPosition, fromEuler(kModelAngles));
    model.setLocalScale(Vec3(previewScale(weapon.showSize, Screen::size().aspect())));
    SceneObjectUtil::setSceneObjectChildLayer(&model, kPreviewLayer);
    currWeapon_ = &model;
    // Has to follow the assignment of currWeapon_, whose position it projects.
    aimPreviewBetweenArrows();
}

Camera* WeaponView::previewCamera() {
    SceneObject* root = World::find(kCameraRoot);
    SceneObject* object = root ? root->find(kPreviewCameraName) : nullptr;
    return object ? object->get<Camera>() : nullptr;
}

// The attribute panel is wider than the class tabs, so the room between the arrows lies left of the screen's middle.
// The camera moves sideways, by as much as the screen's shape asks, until the model's middle stands in the middle of
// that room; the model itself stays where it is made.
void WeaponView::aimPreviewBetweenArrows() const {
    Camera* camera = previewCamera();
    if (!camera || !currWeapon_) return;
    const Rect prev = ui::Placement::of(object().child("BtnPrev")).screenRect();
    const Rect next = ui::Placement::of(object().child("BtnNext")).screenRect();
    // The middle between the right edge of Prev and the left edge of Next: with Prev at 100, 60
    // wide, and Next at 900, that is (160 + 900) / 2 = 530.
    const float goal = (prev.x + prev.width + next.x) / 2;
    const Vec3 shown = camera->worldToScreen(currWeapon_->position());
    const float pixels = static_cast<float>(Screen::height());
    // A model at or behind the camera's plane has no usable place on the screen, and a height of 0
    // would be a division by zero.
    if (shown.z <= 0 || pixels <= 0) return;
    // At the model's depth a pixel is this many metres wide.
    const float metresPerPixel = 2 * shown.z * std::tan(glm::radians(camera->fieldOfView) / 2) / pixels;
    SceneObject& eye = camera->object();
    // Moving the camera to its own right shifts the model left in the picture. With the model at
    // 640, the goal at 530, a depth of 1.4, a 60 degree field of view and 1080 pixels, a pixel is
    // about 0.0015 m and the camera moves 110 * 0.0015 = 0.165 m. Only the offset that is left
    // gets corrected, so repeated calls do not add up.
    eye.setPosition(eye.position() + eye.rotation() * Vec3((shown.x - goal) * metresPerPixel, 0, 0));
}

void WeaponView::clearWeaponModel() {
    // The model's effects are bound beneath its meshes and go with it. The list of the local player's effects is not
    // emptied here: the menu's preview keeps its own in it, and the armoury closes after the preview is dressed again.
    if (currWeapon_) currWeapon_->destroyNow();
    currWeapon_ = nullptr;
    // The saved textures belong to the renderers of the destroyed model; the next model needs its
    // own save by setDefaultCamouflage.
    defautTextureList_.clear();
}

// Turning and zooming

void WeaponView::setZoom(float addScale) {
    // The limits hold for the added size, not the total, so zooming out stops at the weapon's own
    // showSize. The narrow-screen factor is applied after the sum and scales the zoom as well.
    addScale_ = std::clamp(addScale, 0.f, kMaxAddScale);
    if (currWeapon_ && currWeaponPo_)
        currWeapon_->setLocalScale(Vec3(previewScale(currWeaponPo_->showSize + addScale_, Screen::size().aspect())));
}

// Multiplying on the right turns the model about its own vertical axis, whatever way it already
// faces.
void WeaponView::turnModel(float degrees) {
    if (currWeapon_) currWeapon_->setLocalRotation(currWeapon_->localRotation() * fromEuler({0, degrees, 0}));
}

void WeaponView::onUpdate() {
    if (!currWeapon_) return;
    if (const float wheel = Input::wheel() * kWheelAxisPerNotch; wheel != 0) setZoom(addScale_ + 2 * wheel);
    const std::vector<Touch>& touches = Input::touches();
    if (touches.size() >= 2) {
        // Two fingers at rest keep the zoom, and the return also holds back the idle turning.
        if (touches[0].delta == Vec2(0) && touches[1].delta == Vec2(0)) return;
        const bool wider =
            SceneObjectUtil::isEnlarge(oldPosition1_, oldPosition2_, touches[0].position, touches[1].position);
        oldPosition1_ = touches[0].position;
        oldPosition2_ = touches[1].position;
        // The step is a fixed 0.1 for each update in which a finger moved, however far it went;
        // the distance between the fingers decides just the direction.
        setZoom(addScale_ + (wider ? 0.1f : -0.1f));
        return;
    }
    // During a drag onDragToRot turns the model itself, so no spin is added here.
    if (isRotate_) return;
    // After a release the spin loses a tenth per update: from 20 it goes to 18, then 16.2, and
    // falls below 0.1 after 51 updates. From then on the model turns slowly by -0.1 degrees per
    // update.
    rotateSpeed_ *= 0.9f;
    turnModel(std::abs(rotateSpeed_) < 0.1f ? -0.1f : rotateSpeed_);
}

void WeaponView::onDragToRot(const ui::Pointer& pointer) {
    // More than one finger is a pinch, which onUpdate handles.
    if (Input::touches().size() > 1) return;
    isRotate_ = true;
    // One pixel is one degree, against the pointer's direction: 12 pixels to the right give -12.
    // The last value stays in rotateSpeed_ and becomes the spin that onUpdate slows down after the
    // release.
    rotateSpeed_ = -pointer.delta.x;
    turnModel(rotateSpeed_);
}

void WeaponView::onDragToRotEnd(const ui::Pointer&) {
    isRotate_ = false;
}

// Equipping, buying and free banknotes

void WeaponView::onEquipedClick() {
    SoundUtil::playUISound("ui_equiped");
    if (!currWeaponPo_) return;
    const WeaponPo& weapon = *currWeaponPo_;
    const int bag = PlayerDataMgr::getInstance().curBagId;
    const SettingsStore::Batch equipping(Device::settings());
    WeaponMgr::getInstance().equipWeapon(weapon, bag);
    currWeaponTypeIndex_ = 0;
    if (weapon.type != WeaponEquipType::Throwable) {
        // These four choices are kept by weapon type and bag, so without the reset the newly
        // equipped weapon would take over the look of the one it replaces.
        WeaponMgr::setWeaponCamouflage(weapon, 0, bag);
        WeaponMgr::setWeaponEffect(weapon, 0, bag);
        WeaponMgr::setWeaponSight(weapon, 0, bag);
        WeaponMgr::setWeaponBarrel(weapon, 0, bag);
    }
    showWeaponInfo();
}

void WeaponView::buyWeaponSuccess(MsgSender, const MsgArgs*) {
    onEquipedClick();
}

// Asks first and runs buy only after the player agrees and the balance covers the price. The texts
// and the price are fixed when the box opens, but the balance is read at the moment of agreeing. A
// balance equal to the price is enough: 500 buys at 500.
void WeaponView::confirmPurchase(const std::string& textKey, int price, BuyType buyType, std::function<void()> buy) {
    const std::string currency = localized(buyType == BuyType::Gold ? "Gold" : "Banknote");
    PopupMsgBox::Show(
        "", LocalizationText::Format(textKey, price, currency),
        [price, buyType, buy = std::move(buy)] {
            const PlayerDataVo* record = player();
            const int balance = !record ? 0 : buyType == BuyType::Gold ? record->gold : record->banknote;
            if (balance < price) {
                // Waits a moment instead of opening a second box from inside the first one's
                // callback. It runs on real time and is not tied to this view, so it also appears
                // if the armoury has been closed by then.
                after(
                    kInsufficientDelay, Owner::forever(),
                    [] { PopupMsgBox::Show("", localized("InsufficientBalance")); }, Clock::Real);
                return;
            }
            buy();
        },
        MessageBoxStyleType::OK_CANCLE);
}

void WeaponView::onBuyClick() {
    SoundUtil::playUISound("ui_buy");
    if (!currWeaponPo_) return;
    // Copied because the confirmation comes later, when another weapon may be on show.
    const WeaponPo weapon = *currWeaponPo_;
    // Offline on Steam the purchase is made locally, with no confirmation box and no online check.
    // In the other cases it goes through the server and needs a connection.
    if (PlayerDataMgr::getInstance().offlineMode && Main::store == StoreType::Steam) {
        WeaponMgr::buyWeapon(*currWeaponPo_);
        return;
    }
    if (!Device::isOnline()) {
        PopupMsgBox::Show("", localized("Msg_6"));
        return;
    }
    confirmPurchase("BuyWeaponTips", weapon.price, weapon.buyType, [weapon] {
        UserMsgController::getInstance().sendBuyWeapon(weapon.id, static_cast<int>(weapon.buyType), weapon.price);
    });
}

void WeaponView::onFreeBanknoteClick() {
    SoundUtil::playUISound("click");
    ShopMgr::getInstance().playRewardedAdFromButton(playAdTime_, false, true);
}

// The customization panel

int WeaponView::storedCustomize(CustomizeType type) const {
    if (!currWeaponPo_) return 0;
    return WeaponMgr::customizeOf(type, currWeaponPo_->type, PlayerDataMgr::getInstance().curBagId);
}

void WeaponView::storeCustomize(CustomizeType type, int customizeId) const {
    if (!currWeaponPo_) return;
    WeaponMgr::setCustomize(type, *currWeaponPo_, customizeId, PlayerDataMgr::getInstance().curBagId);
}

bool WeaponView::owns(int customizeId) const {
    const PlayerDataVo* record = player();
    return record && record->ownsCustomize(customizeId);
}

// The timer is given the view as its owner because the callback reads the view's members.
void WeaponView::putEffectLater(int customizeId) {
    after(kEffectDelay, this, [this, customizeId] {
        CustomizeMgr::getInstance().setWeaponEffect(currWeapon_.get(), customizeId, kPreviewLayer,
                                                    CustomizeMgr::kLocalPlayer);
    });
}

// Does nothing for a weapon without a default sight or with an id that is not a sight in the
// table. As elsewhere in this view, the current sight is cleared before one is mounted.
void WeaponView::mountDefaultSight(const WeaponPo& weapon) {
    if (weapon.defaultSight == 0) return;
    CustomizeMgr& customizes = CustomizeMgr::getInstance();
    if (!customizes.getCustomizeById(weapon.defaultSight, CustomizeType::Sight)) return;
    customizes.clearCurrSightObj();
    customizes.setWeaponSight(currWeapon_.get(), weapon.defaultSight, kPreviewLayer);
}

// Dresses a fresh model in what is stored for its type and bag. Each id must be non-zero and exist
// under its own type, or that part is left out.
void WeaponView::applyStoredLook(const WeaponPo& weapon) {
    CustomizeMgr& customizes = CustomizeMgr::getInstance();
    const int camouflage = storedCustomize(CustomizeType::Camo);
    if (camouflage != 0 && customizes.getCustomizeById(camouflage, CustomizeType::Camo)) {
        // The original textures have to be saved before the camouflage goes on; saved afterwards,
        // the camouflage itself would be kept as the default.
        setDefaultCamouflage();
        customizes.setWeaponCamouflage(currWeapon_.get(), camouflage);
    }
    const int effect = storedCustomize(CustomizeType::Effect);
    if (effect != 0 && customizes.getCustomizeById(effect, CustomizeType::Effect)) putEffectLater(effect);
    const int barrel = storedCustomize(CustomizeType::Barrel);
    if (barrel != 0 && customizes.getCustomizeById(barrel, CustomizeType::Barrel)) {
        customizes.clearCurrBarrelObj();
        customizes.setWeaponBarrel(currWeapon_.get(), barrel, kPreviewLayer);
    }
    int sight = storedCustomize(CustomizeType::Sight);
    // Sights alone have a fallback: a stored 0 with a defaultSight of 12 mounts 12, while a stored
    // 15 mounts 15.
    if (sight == 0) sight = weapon.defaultSight;
    if (sight != 0 && customizes.getCustomizeById(sight, CustomizeType::Sight)) {
        customizes.clearCurrSightObj();
        customizes.setWeaponSight(currWeapon_.get(), sight, kPreviewLayer);
    }
}

void WeaponView::onCustomizeClick() {
    SoundUtil::playUISound("click");
    showOrHideCustomize(!object().child("TabCustomize").activeSelf(), false);
}

void WeaponView::onCustomizeBackClick() {
    SoundUtil::playUISound("click");
    showOrHideCustomize(false, true);
}

// Swaps the customization panel with the ordinary controls, and does nothing if the panel is
// already in the wanted state. isResetSkin comes from the Back button alone: closing then also
// takes off what was tried on but is not owned.
void WeaponView::showOrHideCustomize(bool isShow, bool isResetSkin) {
    SceneObject& panel = object().child("TabCustomize");
    if (panel.activeSelf() == isShow) return;
    panel.setActive(isShow);
    for (const char* name : {"TabBox", "TabBag", "WeaponAttr", "BtnPrev", "BtnNext", "BtnEquiped", "BtnCustomize"}) {
        object().child(name).setActive(!isShow);
    }
    // The loop has just switched the attributes on for whatever weapon is shown, but a throwable
    // has none to show.
    if (currWeaponPo_ && currWeaponPo_->type == WeaponEquipType::Throwable)
        object().child("WeaponAttr").setActive(false);
    if (isShow) {
        showTabView(currCustomTab_);
        // With no camouflage stored, the model still wears its own textures, and they are saved
        // now, before one is tried on. With one stored, applyStoredLook has already saved them,
        // and saving again would record the camouflage.
        if (storedCustomize(CustomizeType::Camo) == 0 &&
            CustomizeMgr::getInstance().getCustomizeById(0, CustomizeType::Camo)) {
            setDefaultCamouflage();
        }
        return;
    }
    object().require<ui::Text>("BtnCustomize/Text").text = localized("Customize");
    if (!isResetSkin || !currWeaponPo_) return;
    CustomizeMgr& customizes = CustomizeMgr::getInstance();
    for (CustomizeType type :
         {CustomizeType::Camo, CustomizeType::Effect, CustomizeType::Sight, CustomizeType::Barrel}) {
        const int stored = storedCustomize(type);
        // An owned choice stays on the model. A locked one was stored as 0 by
        // onCustomizeItemClick, so a tried-on look is taken off by way of the stored 0: that id
        // must have a record and not be owned to get past this test. For a sight, the weapon's
        // default one is mounted again.
        if (!customizes.getCustomizeById(stored) || owns(stored)) continue;
        switch (type) {
            case CustomizeType::Camo: resetDefaultCamouflage(); break;
            case CustomizeType::Effect: customizes.clearCurrEffectList(); break;
            case CustomizeType::Sight:
                customizes.clearCurrSightObj();
                mountDefaultSight(*currWeaponPo_);
                break;
            case CustomizeType::Barrel: customizes.clearCurrBarrelObj(); break;
        }
        storeCustomize(type, 0);
    }
}

void WeaponView::showTabView(int index) {
    for (int tab = 0; tab < static_cast<int>(std::size(kCustomizeTabs)); ++tab) {
        object().child(kCustomizeTabs[tab]).child("OutLine").setActive(tab == index);
    }
    // An index out of range just leaves all the outlines dark. A valid one is remembered, so
    // reopening the panel or buying an item comes back to the same tab.
    if (index < 0 || index >= static_cast<int>(std::size(kCustomizeTabs))) return;
    currCustomTab_ = index;
    showCustomizeItemList(static_cast<CustomizeType>(index + 1));
}

// Decides which customizations are listed for a weapon. Sights and barrels both need haveSight to
// be non-zero and the weapon's id to be absent from the record's notEquipWeapon list. Shotguns
// take optical sights alone, pistols too, less one id; barrels are refused to sniper rifles and
// shotguns. Camouflages and effects fit every weapon.
bool WeaponView::fits(const CustomizePo& customize, const WeaponPo& weapon) {
    const bool mountable = weapon.haveSight != 0 && !listedIn(customize.notEquipWeapon, weapon.id);
    switch (customize.type) {
        case CustomizeType::Sight:
            if (!mountable) return false;
            if (weapon.subType == WeaponSubType::Shotgun) return customize.accessoriesType == AccessoriesType::Optical;
            if (weapon.subType == WeaponSubType::Pistol) {
                return customize.accessoriesType == AccessoriesType::Optical && customize.id != kOpticalOnlyPistolSight;
            }
            return true;
        case CustomizeType::Barrel:
            return mountable && weapon.subType != WeaponSubType::SniperRifle &&
                   weapon.subType != WeaponSubType::Shotgun;
        default: return true;
    }
}

void WeaponView::showCustomizeItemList(CustomizeType type) {
    currCustomizeType_ = type;
    // Stays 0 unless the stored id is among the items listed below.
    currCustomizeId_ = 0;
    SceneObject& grid = object().child("TabCustomize/CustomizeScrollView/Viewport/Content");
    SceneObjectUtil::removeAllChild(&grid);
    // The button comes back when a locked item is clicked.
    object().child("TabCustomize/BtnUnlock").setActive(false);
    if (!currWeaponPo_) return;
    const SceneObject& pattern = object().child("TabCustomize/CustomizeItem");
    const int stored = storedCustomize(type);
    for (const CustomizePo* record : CustomizeMgr::getInstance().getCustomizeListByType(type)) {
        if (!fits(*record, *currWeaponPo_)) continue;
        SceneObject& item = instantiateLike(pattern, &grid);
        item.setActive(true);
        // The object's name carries the id, which onCustomizeItemClick reads back from it as a
        // number.
        item.setName(std::to_string(record->id));
        item.require<ui::Text>("TxtName").text = localized(record->name);
        const bool chosen = record->id == stored;
        item.child("ImgSelect").setActive(chosen);
        if (chosen) currCustomizeId_ = record->id;
        // A record without a picture file is the entry for wearing nothing: it shows its own image
        // and never a lock.
        const bool none = record->file.empty();
        item.child("ImgFile").setActive(!none);
        item.child("ImgNone").setActive(none);
        item.child("ImgLock").setActive(!none && !owns(record->id));
        if (!none) item.require<ui::Image>("ImgFile").loadPicture("Image/Icon/Customize/" + record->file);
        Handle<SceneObject> handle = &item;
        item.require<ui::Button>().clicked.connect(this, [this, handle] {
            if (handle) onCustomizeItemClick(*handle);
        });
    }
}

void WeaponView::showUnlockPrice(const CustomizePo& record, bool locked) {
    SceneObject& unlock = object().child("TabCustomize/BtnUnlock");
    unlock.setActive(locked);
    if (locked) unlock.require<ui::Text>("Text").text = std::to_string(record.price);
}

// Tries the clicked item on the model and stores it if it is owned. For an entry without a file,
// the part is taken off and 0 is stored.
void WeaponView::onCustomizeItemClick(SceneObject& item) {
    SoundUtil::playUISound("click");
    int id = 0;
    // std::stoi throws on a name that does not start with a number or is too large; such an item
    // is marked by nothing and ignored.
    try {
        id = std::stoi(item.name());
    } catch (const std::exception&) {
        return;
    }
    // A second click on the chosen item changes nothing. Id 0 is let through because
    // currCustomizeId_ is also 0 when no listed item is chosen, and the empty entry must still
    // answer then.
    if (id != 0 && id == currCustomizeId_) return;
    currCustomizeId_ = id;
    for (SceneObject* other : item.parent()->children()) other->child("ImgSelect").setActive(other == &item);

    CustomizeMgr& customizes = CustomizeMgr::getInstance();
    const CustomizePo* record = customizes.getCustomizeById(id, currCustomizeType_);
    if (!record || !currWeaponPo_) return;
    SceneObject& unlock = object().child("TabCustomize/BtnUnlock");
    if (record->buyType == BuyType::Gold || record->buyType == BuyType::Banknote) {
        unlock.child("ImgGold").setActive(record->buyType == BuyType::Gold);
        unlock.child("ImgBanknote").setActive(record->buyType == BuyType::Banknote);
    }
    const bool locked = !owns(id);
    const bool none = record->file.empty();
    // A locked choice is shown on the model but never stored.
    const auto storeOwned = [&] {
        // Storing 0 for a locked item also replaces the choice that was stored before: trying a
        // locked item over an owned 12 leaves 0.
        storeCustomize(currCustomizeType_, locked ? 0 : id);
        showUnlockPrice(*record, locked);
    };
    const auto storeNone = [&] {
        storeCustomize(currCustomizeType_, 0);
        unlock.setActive(false);
    };
    switch (currCustomizeType_) {
        case CustomizeType::Camo:
            if (none) {
                resetDefaultCamouflage();
                storeNone();
            } else {
                // The original textures are not saved again here: the model may already wear
                // another camouflage, which would then pass for the default.
                customizes.setWeaponCamouflage(currWeapon_.get(), id);
                storeOwned();
            }
            break;
        case CustomizeType::Effect:
            customizes.clearCurrEffectList();
            if (none) {
                storeNone();
            } else {
                putEffectLater(id);
                storeOwned();
            }
            break;
        case CustomizeType::Sight:
            if (currWeaponPo_->type == WeaponEquipType::Melee || currWeaponPo_->type == WeaponEquipType::Throwable) {
                return;
            }
            customizes.clearCurrSightObj();
            if (none) {
                storeNone();
                // Runs after the clearing above, so that choosing no sight brings back the
                // weapon's own default sight.
                mountDefaultSight(*currWeaponPo_);
            } else {
                customizes.setWeaponSight(currWeapon_.get(), id, kPreviewLayer);
                storeOwned();
            }
            break;
        case CustomizeType::Barrel:
            if (currWeaponPo_->type != WeaponEquipType::Primary) return;
            customizes.clearCurrBarrelObj();
            if (none) {
                storeNone();
            } else {
                customizes.setWeaponBarrel(currWeapon_.get(), id, kPreviewLayer);
                storeOwned();
            }
            break;
    }
}

void WeaponView::onUnlockClick() {
    SoundUtil::playUISound("click");
    CustomizeMgr& customizes = CustomizeMgr::getInstance();
    // The same split as in onBuyClick: a local purchase offline on Steam, otherwise a confirmed
    // one through the server.
    if (PlayerDataMgr::getInstance().offlineMode && Main::store == StoreType::Steam) {
        CustomizeMgr::buyCustomize(customizes.getCustomizeById(currCustomizeId_));
        return;
    }
    if (!Device::isOnline()) {
        PopupMsgBox::Show("", localized("Msg_6"));
        return;
    }
    const CustomizePo* record = customizes.getCustomizeById(currCustomizeId_);
    if (!record) return;
    // The confirmation must buy the item that was selected at the click, even if another one is
    // selected by the time it is answered.
    const CustomizePo chosen = *record;
    confirmPurchase("BuyItemTips", chosen.price, chosen.buyType, [chosen] {
        UserMsgController::getInstance().sendBuyCustomize(chosen.id, static_cast<int>(chosen.buyType), chosen.price);
    });
}

void WeaponView::buyCustomizeSuccess(MsgSender, const MsgArgs* args) {
    if (!args || !currWeaponPo_) return;
    const CustomizePo* bought = args->get<const CustomizePo*>(0);
    if (!bought) return;
    // Filed under the bought record's own type, not that of the tab on show. The redraw that
    // follows rebuilds the list, so that the lock and the chosen mark are worked out afresh.
    storeCustomize(bought->type, bought->id);
    showTabView(currCustomTab_);
}

// Changes nothing on the model; it just records what its surfaces wear at this moment. It must
// therefore run while they still wear their own textures.
void WeaponView::setDefaultCamouflage() {
    if (!currWeapon_) return;
    defautTextureList_ = defaultTexturesOf(*currWeapon_);
}

// Puts back what setDefaultCamouflage recorded. With nothing recorded the list is empty and the
// model stays as it is.
void WeaponView::resetDefaultCamouflage() {
    if (!currWeapon_) return;
    restoreTextures(defautTextureList_);
}

}  // namespace qv
