/*
 * Sets up a fighter at the start of a bot battle and afterwards decides when its minimap marker
 * can be seen. At start a bot works out its shown name, then gets a marker and a name tag whose
 * kind and colour depend on whether its team matches the record held by SceneController. Noise
 * reveals an enemy's marker, and the late update counts that time down and hides it again. The
 * local player's object gets neither tag nor marker; its late update turns a rising shot count
 * into noise.
 */
#include "game/creatures/bots/TargetScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/creatures/EffectRules.h"
#include "game/creatures/bots/BaseScript.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/player/qx_NameTag.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "kit/minimap/MapItem.h"

namespace qv::Vireon {

QV_COMPONENT(TargetScript, Combatant) {
    fields.add("roleName", &TargetScript::roleName).add("weaponName", &TargetScript::weaponName);
}

namespace {

constexpr std::string_view kComputerPlayer = "电脑玩家";
constexpr float kRevealSeconds = 6;
constexpr Color kFriendTag = Color::hex(0x7AB4D2);
constexpr Color kEnemyTag = Color::hex(0xFF1B1B);

const TargetScript* playersRecord() {
    return SceneController::instance ? SceneController::instance->targetScript.get() : nullptr;
}

// Swaps each occurrence of the built-in word for its translation and keeps the rest, so with "CPU"
// as the translation "电脑玩家3" becomes "CPU3". The search resumes after the inserted word, so a
// translation that contained the original word could not be replaced again without end.
std::string localName(std::string_view roleName) {
    const std::string word = LocalizationText::GetText("CPU");
    std::string name(roleName);
    for (std::size_t at = 0; (at = name.find(kComputerPlayer, at)) != std::string::npos; at += word.size()) {
        name.replace(at, kComputerPlayer.size(), word);
    }
    return name;
}

}  // namespace

void TargetScript::takeName() {
    const std::vector<std::string>& names = SceneController::instance->roleNameList;
    // An index past the end of the list falls back to the role name: with three names, index 3
    // borrows none.
    const bool borrowsName = qx_Gameplay::IsMultiplayer && roleIndex < std::ssize(names);
    roleNameReal = borrowsName ? names[roleIndex] : localName(roleName);
}

BaseScript* TargetScript::myAIBaseScript() const {
    return object().get<BaseScript>();
}

bool TargetScript::isOnPlayersSide() const {
    const TargetScript* player = playersRecord();
    return player && player->myTeamID == myTeamID;
}

void TargetScript::onStart() {
    // Starting from the current count keeps shots fired before this moment from being heard as
    // new.
    heardShots_ = BattleMgr::getInstance().shots;
    if (object().layer() == qx_Layer::LocalPlayer) return;
    // A bot that is born again gets only its role, so its shown name is worked out here, for the feed as for the tag.
    takeName();
    // Without the player's record every fighter would compare as an enemy, so no marker is made.
    if (playersRecord()) addMarker();
    if (SceneController::instance && SceneController::instance->nameTag) {
        SceneObject* head = object().findDescendant("NeckHead");
        if (!head) return;
        addNameTag(*head);
    }
    effectRules::spareSurfaceEffects(object());
}

void TargetScript::addMarker() {
    mapItem = MapItem::addTo(object(), isOnPlayersSide() ? MapItem::kFriend : MapItem::kEnemy);
    // Hides only an enemy's marker, since the call returns at once for a friend.
    setMapItemVisibel(false);
}

void TargetScript::addNameTag(SceneObject& head) {
    SceneObject& label = instantiate(*SceneController::instance->nameTag, &head);
    label.setLocalPosition(kZero);
    if (auto* tag = label.get<qx_NameTag>()) {
        tag->characterTrans = object();
        tag->Text = roleNameReal;
        tag->Color = isOnPlayersSide() ? kFriendTag : kEnemyTag;
    }
}

void TargetScript::setMapItemVisibel(bool isShow) {
    if (!mapItem || isOnPlayersSide()) return;
    // A new noise restarts the full time instead of adding to it: noises at 0 and 4 seconds hide
    // the marker at about 10.
    if (isShow) mapLeftTime = kRevealSeconds;
    mapItem->shown = isShow;
}

void TargetScript::makeNoise() {
    Combatant::makeNoise();
    setMapItemVisibel(true);
}

void TargetScript::onLateUpdate() {
    if (object().layer() == qx_Layer::LocalPlayer) hearOwnShots();
    // At zero or below no reveal is running, so hiding happens once for each countdown.
    if (mapLeftTime <= 0) return;
    mapLeftTime -= Time::delta();
    if (mapLeftTime <= 0) setMapItemVisibel(false);
}

/// The local player's shots are the battle's count, so that bots hear them as they hear each other's.
void TargetScript::hearOwnShots() {
    const int shots = BattleMgr::getInstance().shots;
    // Several shots between two updates make one noise: going from 5 to 8 calls makeNoise once. A
    // count that has dropped is taken over silently.
    if (shots > heardShots_) makeNoise();
    heardShots_ = shots;
}

void TargetScript::onDestroy() {
    // Nothing would hide a dead enemy's marker again.
    if (mapItem) mapItem->shown = false;
}

}  // namespace qv::Vireon
