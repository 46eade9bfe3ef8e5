#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "game/battle/CustomizePo.h"

namespace qv {

/// Owns the catalogue of customizations and dresses weapon models with them: in the player's hands, in another
/// player's and in the armoury. Pointers to records last for the run. An unknown id, one of another type, a null weapon
/// and a missing resource all dress nothing. Parts that are switched off within a weapon are passed over.
class CustomizeMgr {
public:
    /// The player id under which the local weapon's effects are kept.
    static constexpr int kLocalPlayer = 0;

    static CustomizeMgr& getInstance();

    void loadData();
    void loadDataXml();

    const CustomizePo* getCustomizeById(int id) const;
    const CustomizePo* getCustomizeById(int id, CustomizeType type) const;
    std::vector<const CustomizePo*> getCustomizeListByType(CustomizeType type) const;

    /// Records a purchase and takes its price.
    static void buyCustomize(const CustomizePo* customizePo);

    void setWeaponCamouflage(SceneObject* weapon, int customizeId) const;
    void setWeaponEffect(SceneObject* weapon, int customizeId, int layer, int playerID);
    /// Also hides the iron sights.
    void setWeaponSight(SceneObject* weapon, int customizeId, int layer);
    void setWeaponBarrel(SceneObject* weapon, int customizeId, int layer);
    static void setWeaponLowShader(SceneObject* weapon, std::string_view shaderName);
    static void setAccessoriesIsShow(SceneObject* weapon, AccessoriesType accessoriesType, bool isShow);

    void clearCurrEffectList() { clearWeaponEffectByPlayerID(kLocalPlayer); }
    void clearWeaponEffectByPlayerID(int playerID);
    /// Every other player's.
    void clearWeaponEffectListDic();
    /// These two remove the model that was mounted last; the iron sights come back.
    void clearCurrSightObj();
    void clearCurrBarrelObj();

    std::vector<CustomizePo> customizeList;

private:
    std::map<int, std::vector<Handle<SceneObject>>> weaponEffectListDic_;
    Handle<SceneObject> currSightObj_;
    Handle<SceneObject> sightedWeapon_;
    Handle<SceneObject> currBarrelObj_;
};

}  // namespace qv
