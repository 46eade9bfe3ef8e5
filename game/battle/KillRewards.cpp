#include "game/battle/KillRewards.h"

#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupTips.h"
#include "game/player/WeaponTags.h"
#include "kit/inventory/ItemType.h"
#include "kit/inventory/qx_PlayerInventory.h"

namespace qv::killRewards {
namespace {

struct TipPlace {
    int fontSize;
    int offset;
};

constexpr TipPlace kPointsTip{38, 100};
constexpr TipPlace kRevengeTip{32, 150};
constexpr TipPlace kStreakTip{32, 220};

void show(const std::string& text, TipPlace place) {
    PopupTips::showTxtTips(text, place.fontSize, place.offset);
}

}  // namespace

std::string playersWeapon(const SceneObject& source) {
    if (const auto* tip = source.get<WeaponIconTip>()) return tip->weaponIcon;
    const auto* inventory = SceneController::heroComponent<qx_PlayerInventory>();
    const ItemType* held = inventory ? inventory->currentItemType() : nullptr;
    return held ? held->DisplayName : "";
}

bool isExplosive(std::string_view weapon) {
    return weapon == "Grenade" || weapon == "Incendiary Grenade";
}

void creditPlayer(const KillInfoVo& kill) {
    BattleMgr& battle = BattleMgr::getInstance();
    countKill(kill.headshot ? "+100" : "+50", kill.headshot);
    if (battle.revengeDic.erase(kill.deadPlayer)) show(LocalizationText::GetText("Revenge"), kRevengeTip);
    if (isExplosive(kill.weapon)) ++battle.explosiveKill;
}

void countKill(const std::string& points, bool headshot) {
    BattleMgr& battle = BattleMgr::getInstance();
    ++battle.kills;
    if (headshot) ++battle.headShots;
    show(points, kPointsTip);
    battle.killInARow = std::max(battle.killInARow, ++battle.currKillInARow);
    if (battle.currKillInARow > 1) {
        show(std::to_string(battle.currKillInARow) + LocalizationText::GetText("ConsecutiveKills"), kStreakTip);
    }
}

}  // namespace qv::killRewards
