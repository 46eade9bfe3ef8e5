#include "game/battle/KillRewards.h"

#include <map>

#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupTips.h"
#include "game/player/WeaponTags.h"
#include "kit/inventory/ItemType.h"
#include "kit/inventory/qx_PlayerInventory.h"

namespace qv::killRewards {
namespace {

/// Where a kind of tip shows, and which way a second one of the same frame moves: the score notes go down, away from
/// the revenge and streak notes above them, and those go up.
struct TipPlace {
    int fontSize;
    int offset;
    int nextInFrame;
};

constexpr TipPlace kPointsTip{38, 100, -44};
constexpr TipPlace kRevengeTip{32, 150, 38};
constexpr TipPlace kStreakTip{32, 220, 38};

/// Tips of one kind shown in the same frame (kills by one explosion) stand apart instead of on top of each other.
void show(const std::string& text, const TipPlace& place) {
    struct Shown {
        // Each engine counts its frames from the start, so a count holds only in the engine that made it.
        Owner engine = nullptr;
        std::int64_t frame = -1;
        int count = 0;
    };
    static std::map<const TipPlace*, Shown> shownInFrame;
    Shown& shown = shownInFrame[&place];
    if (!shown.engine.alive() || shown.frame != Time::frame()) shown = {Owner::forever(), Time::frame(), 0};
    PopupTips::showTxtTips(text, place.fontSize, place.offset + place.nextInFrame * shown.count++);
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

void showTip(const std::string& text, int fontSize, int offset) {
    for (const TipPlace* place : {&kPointsTip, &kRevengeTip, &kStreakTip}) {
        if (place->fontSize == fontSize && place->offset == offset) {
            show(text, *place);
            return;
        }
    }
    PopupTips::showTxtTips(text, fontSize, offset);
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
