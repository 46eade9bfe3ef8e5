#pragma once

#include <vector>

#include "engine/assets/Texture.h"
#include "game/battle/CustomizePo.h"
#include "game/battle/WeaponPo.h"
#include "game/foundation/message/MsgHandler.h"
#include "game/foundation/ui/BaseView.h"
#include "game/menus/ShopMgr.h"
#include "game/menus/WeaponTextures.h"

namespace qv {

class Camera;
class Renderer;
namespace ui {
struct Pointer;
}

/// The armoury: the five loadouts, the catalogue by class with a model that turns and zooms, the attribute bars,
/// buying, equipping and free banknotes; and its customization panel, which previews camouflages, effects, sights and
/// barrels on the model and stores the player's choice for the shown weapon's class in the current loadout.
class WeaponView : public View<WeaponView> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/WeaponView/WeaponView";
    /// The loadout chosen last, kept for the next start.
    static constexpr const char* kCurBagKey = "CurBagId";
    static constexpr float kMaxAddScale = 1.5f;
    /// The wheel's axis moves a tenth a notch, as a platform's scroll axis does, so that the zoom, twice the axis,
    /// comes nearer over several notches.
    static constexpr float kWheelAxisPerNotch = 0.1f;
    /// The attribute panel is lowered by this for a melee weapon, whose lower rows are hidden.
    static constexpr float kMeleeDrop = 80;
    /// The narrowest and the widest that the free-banknote label may be; a longer text shrinks within the widest.
    static constexpr float kFreeBanknoteLabelMin = 100;
    static constexpr float kFreeBanknoteLabelMax = 170;
    /// The model's scale for a weapon's size on a screen of this shape: as given on 16:9 and wider, smaller on a
    /// narrower screen, whose sides show less of the scene.
    static float previewScale(float size, float aspect);
    /// The menu's camera that draws the model alone, over the showroom; null outside the menu scene.
    static Camera* previewCamera();

    /// One attribute bar: how full it is and what it says.
    struct Attribute {
        float fill = 0;
        std::string text;
    };
    /// Damage, accuracy, range, stability, rate of fire, clip size and reload time, in that order.
    static std::vector<Attribute> attributesOf(const WeaponPo& weapon);
    /// Whether a customization may be listed for a weapon.
    static bool fits(const CustomizePo& customize, const WeaponPo& weapon);

    void Open() override;
    void Close() override;
    void showViewInfo() override;

    void onBagClick(int bagId);
    void onClassClick(int equipType);
    void onPrevClick();
    void onNextClick();
    void onEquipedClick();
    void onBuyClick();
    void onFreeBanknoteClick();
    void showWeaponInfo();

    // The customization panel
    void onCustomizeClick();
    void onCustomizeBackClick();
    void onUnlockClick();
    void onCustomizeItemClick(SceneObject& item);
    void showOrHideCustomize(bool isShow, bool isResetSkin);
    void showTabView(int index);
    void showCustomizeItemList(CustomizeType type);
    void setDefaultCamouflage();
    void resetDefaultCamouflage();

    const WeaponPo* currWeaponPo() const { return currWeaponPo_; }
    SceneObject* currWeapon() const { return currWeapon_.get(); }
    int currWeaponEquipType() const { return currWeaponEquipType_; }
    int currWeaponTypeIndex() const { return currWeaponTypeIndex_; }
    float addScale() const { return addScale_; }

    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void listen(bool listening);
    void buyWeaponSuccess(MsgSender sender, const MsgArgs* args);
    void buyCustomizeSuccess(MsgSender sender, const MsgArgs* args);

    void sizeFreeBanknoteLabel();
    void showEquipInfo();
    void showWeaponAttr(const WeaponPo& weapon);
    void addWeaponModel(const WeaponPo& weapon);
    void aimPreviewBetweenArrows() const;
    void clearWeaponModel();
    void applyStoredLook(const WeaponPo& weapon);
    void mountDefaultSight(const WeaponPo& weapon);
    void putEffectLater(int customizeId);
    void setZoom(float addScale);
    void turnModel(float degrees);
    void onDragToRot(const ui::Pointer& pointer);
    void onDragToRotEnd(const ui::Pointer& pointer);
    /// The stored choice of a kind for the shown weapon's class in the current bag.
    int storedCustomize(CustomizeType type) const;
    void storeCustomize(CustomizeType type, int customizeId) const;
    bool owns(int customizeId) const;
    void showUnlockPrice(const CustomizePo& record, bool locked);
    void confirmPurchase(const std::string& textKey, int price, BuyType buyType, std::function<void()> buy);

    int currWeaponEquipType_ = WeaponEquipType::Primary;
    int currWeaponTypeIndex_ = 0;
    const WeaponPo* currWeaponPo_ = nullptr;
    Handle<SceneObject> currWeapon_;
    bool isRotate_ = false;
    float rotateSpeed_ = 0;
    float addScale_ = 0;
    Vec2 oldPosition1_{0};
    Vec2 oldPosition2_{0};
    Vec3 weaponAttrPos_{0};
    double playAdTime_ = -ShopMgr::kAdCoolDownSeconds;

    int currCustomTab_ = 0;
    CustomizeType currCustomizeType_ = CustomizeType::Camo;
    int currCustomizeId_ = 0;
    WeaponTextureList defautTextureList_;
};

}  // namespace qv
