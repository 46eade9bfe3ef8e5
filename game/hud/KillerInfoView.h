#pragma once

#include "game/foundation/data/KillInfoVo.h"
#include "game/foundation/ui/BaseView.h"

namespace qv {

class qx_DamageHandler;
struct WeaponPo;
namespace Vireon {
class HealthScript;
}
namespace ui {
class Image;
class Text;
}  // namespace ui

/// Shown while the local player is dead: who killed it, with the killer's live health and weapon, and the way to the
/// loadout picker.
class KillerInfoView : public View<KillerInfoView> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/BattleView/KillerInfoView";
    static constexpr int kHealthEveryFrames = 10;

    /// A killer's health of 10 is full and reads 100; whatever is not above 0 reads 0.
    static std::string healthText(float health);

    void Open() override;
    void Close() override;
    void showViewInfo(qx_DamageHandler* killer, Vireon::HealthScript* bot, const std::string& playerName,
                      const KillInfoVo& killInfoVo);
    void onChangeBagClick();

    void onWake() override;
    void onUpdate() override;

    Handle<ui::Text> txtName;
    Handle<ui::Text> txtHp;
    Handle<ui::Text> txtWeaponName;
    Handle<ui::Image> imgWeaponIcon;
    Handle<SceneObject> btnChangeBag;
    const WeaponPo* weaponPo = nullptr;
    Handle<qx_DamageHandler> killerPlayer;
    Handle<Vireon::HealthScript> healthScript;
};

}  // namespace qv
