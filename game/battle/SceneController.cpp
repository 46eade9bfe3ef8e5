/*
 * Runs one battle from the scene's start to the return to the menu. onStart() leaves the player to
 * the match or makes one with its input off; once initMainPlayer() is given the controller, it
 * resets the battle's state and adds opponents, touch controls and weapons. onUpdate() then
 * watches for the end, which offline leads through endMatch() to a result box and from there to
 * leave(). qx_MPMaster::Phase steers much of this: NotStarted stops releaseControls() from giving
 * input back, lets heroRevive() work, and sends an online battle back to the menu.
 */
#include "game/battle/SceneController.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture.h"
#include "engine/core/Fields.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/core/World.h"
#include "engine/navigation/NavObstacle.h"
#include "game/battle/ArmsRaceMgr.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/ShadowProjector.h"
#include "game/battle/WeaponMgr.h"
#include "game/creatures/Character.h"
#include "game/creatures/bots/TargetScript.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/ui/UIMgr.h"
#include "game/foundation/util/DebugUtil.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/foundation/util/TimeUtil.h"
#include "game/hud/BattleView.h"
#include "game/hud/ChangeBagView.h"
#include "game/match/qx_DMDemoScoreBoard.h"
#include "game/match/qx_MPClock.h"
#include "game/match/qx_MPItemList.h"
#include "game/match/qx_MPMaster.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/match/qx_MPPickupManager.h"
#include "game/menus/ShopMgr.h"
#include "game/player/WeaponZoom.h"
#include "game/player/qx_FPController.h"
#include "game/player/qx_FPInput.h"
#include "game/player/qx_PlayerRespawner.h"
#include "game/player/qx_SimpleCrosshair.h"
#include "game/player/qx_UIContextualControls.h"
#include "kit/camera/FirstPersonCamera.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/input/Controls.h"
#include "kit/input/TouchPanel.h"
#include "kit/inventory/qx_PlayerInventory.h"
#include "kit/movement/qx_Climb.h"
#include "kit/spawning/qx_SpawnPoint.h"

namespace qv {

// The role is named after the last part of its path, so "a/b/Wolf" gives "Wolf". Without a slash
// rfind() returns npos, which wraps to 0 when 1 is added, and the whole path is the name.
void readField(const Data& data, RoleTemplate& role, SceneObject& self) {
    readField(data, role.source, self);
    const std::string& path = data.text();
    role.name = path.substr(path.rfind('/') + 1);
}

QV_COMPONENT(SceneController, Component) {
    fields.add("roleTemplateList", &SceneController::roleTemplateList)
        .add("roleNameList", &SceneController::roleNameList)
        .add("headshotEffect", &SceneController::headshotEffect)
        .add("nameTag", &SceneController::nameTag);
}

namespace {

using Phase = qx_MPMaster::GamePhase;
using Vireon::TargetScript;

constexpr const char* kPlayerTemplate = "Prefab/Model/Player/MainPlayerMobile";
constexpr const char* kPlayerName = "MainPlayerMobile";
constexpr const char* kTouchControls = "Prefab/UI/UIRootMobile";
/// The touch controls take fingers this long after the player has been set up.
constexpr float kTouchInputDelay = 1;
constexpr const char* kHeroTeamTag = "Blue";
constexpr const char* kMenuScene = "Main";

/// A scene without a record still gets a battle.
constexpr int kBotsWithoutRecord = 5;
/// The monsters of a battle when none are chosen, on a phone and on the desktop, and how many more each difficulty
/// adds.
constexpr int kPhoneMonsters = 10;
constexpr int kDesktopMonsters = 20;
// Indexed by the difficulty's number, so its order has to follow that enum.
constexpr std::array kMonstersByDifficulty{0, 4, 8};
/// The largest kinds, left out where the scene's record asks for it.
constexpr std::array kLargeMonsters{10013, 10014, 10016};

// Both checks count frames and not seconds, so at 60 frames a second the end is looked for twice a
// second.
constexpr int kEndCheckFrames = 30;
constexpr int kRangeCheckFrames = 10;
constexpr float kReviveFreeRadius = 0.2f;
/// A revived player comes back at least this far from every living monster, where one of his points allows it.
constexpr float kReviveClearance = 10;
// Bounds the search in revivePlacement(), which would not end by itself if monsters stood near
// every point.
constexpr int kReviveDraws = 16;

/// Spare rounds per magazine in zombie mode and elsewhere; the bank holds no more than this.
constexpr int kZombieMagazines = 21;
constexpr int kSpareMagazines = 7;
constexpr int kLargestMagazine = 200;
constexpr int kFallbackWeapon = 11;

/// The Android store reports the play of a new player; in zombie mode only above this many kills.
constexpr int kZombieKillsToReport = 30;
constexpr int kBanknotesPerKill = 4;
/// Between a name and its value in the game-over box: a full-width colon, in every language.
constexpr const char* kNameAndValue = "：";

BattleMgr& battle() {
    return BattleMgr::getInstance();
}

MessagerMgr& bus() {
    return MessagerMgr::getInstance();
}

bool isMildStore() {
    return Main::store == StoreType::Android;
}

bool isNewPlayer() {
    return PlayerDataMgr::player().lv <= 1;
}

void reportPlay() {
    const BattleMgr& state = battle();
    UserMsgController::getInstance().sendBattleResult(1, 0, 0, 1, 0, 0, 0, 0, 0, state.shots, state.hits,
                                                      state.reloadCount, state.throwerCount, state.averageJumpTime);
}

bool isLargeMonster(int id) {
    return std::ranges::find(kLargeMonsters, id) != kLargeMonsters.end();
}

/// Which weapons of the bag a mode gives.
bool isGivenInMode(const WeaponPo& weapon) {
    // Goes by the weapon's own type and not by the bag slot it lies in. A pistol match therefore
    // still gives melee weapons and throwables.
    switch (battle().selectGameMode) {
        case GameModeType::PistolMatch: return weapon.type != WeaponEquipType::Primary;
        case GameModeType::Knives: return weapon.type == WeaponEquipType::Melee;
        default: return true;
    }
}

// Slots count from 1 and the list from 0, so slot 1 reads entry 0. A slot outside the list gives
// 0, which giveItemText() takes as nothing chosen.
int slotEntry(const std::vector<int>& list, int slot) {
    return slot >= 1 && slot <= std::ssize(list) ? list[slot - 1] : 0;
}

}  // namespace

// A chosen number of 0 means that none was chosen. The difficulty is added to a chosen number too:
// 15 chosen at the highest gives 23, while a phone's default gives 10 + 8 = 18. A difficulty
// outside the table makes at() throw.
int SceneController::zombieMonsterCount() {
    const int chosen = battle().selectEnemyNum;
    const int base = chosen != 0 ? chosen : Main::isMobile() ? kPhoneMonsters : kDesktopMonsters;
    return base + kMonstersByDifficulty.at(static_cast<int>(PlayerDataMgr::settings().difficulty));
}

// Null until initMainPlayer() has run and again after clearSceneAllRes(), so callers have to check
// it.
SceneObject* SceneController::heroObject() {
    return instance && instance->hero ? &instance->hero->object() : nullptr;
}

qx_MPItemList* SceneController::itemList() const {
    return object().get<qx_MPItemList>();
}

void SceneController::onWake() {
    instance = this;
}

void SceneController::onStart() {
    if (qx_Gameplay::IsMultiplayer) {
        joinMatch();
    } else {
        spawnSinglePlayer();
    }
    fitSceneToQuality();
    if (SceneObject* modes = World::find("GameModes")) {
        for (SceneObject* mode : modes->children()) {
            if (!mode->activeSelf()) mode->destroy();
        }
    }
    if (currScenePo && !currScenePo->music.empty()) {
        SoundUtil::playBGM(currScenePo->music, this, SoundUtil::kSettingVolume);
    }
}

/// Online the match brings the player.
void SceneController::joinMatch() {
    showSceneObject("PropsObj", false);
}

void SceneController::spawnSinglePlayer() {
    const qx_SpawnPoint* point = qx_SpawnPoint::randomPoint(kHeroTeamTag);
    const Template* source = Template::find(kPlayerTemplate);
    // Without a spawn point or the template no player is made here, and onUpdate() does nothing
    // for as long as hero is unset.
    if (point && source) {
        SceneObject& player = instantiate(*source, point->object().position(), point->object().rotation());
        player.setName(kPlayerName);
        // The input stays off until initMainPlayer() turns it on.
        setInputEnabled(&player, false);
    }
    if (auto* climb = World::findComponent<qx_Climb>(Inactive::Include)) climb->setEnabled(true);
    // Offline every battle but a zombie game is played with bots; a quick match given up in the hangar leaves the
    // flag of the bot room it had made.
    battle().isBotRoom = !battle().isZombieMode();
    if (battle().isBotRoom) addScoreBoard();
}

/// The bots' board: the other side first, then the player's.
void SceneController::addScoreBoard() {
    object().add<qx_DMDemoScoreBoard>([](qx_DMDemoScoreBoard& board) {
        board.Background = Texture::find("Image/white_bg");
        qx_MPTeam red("Red", {1, 0, 0, 1});
        red.BotNumber = 2;
        qx_MPTeam blue("Blue", {0, 0, 1, 1});
        blue.BotNumber = 1;
        board.botTeam = {red, blue};
    });
}

// While the controls are held, a request to switch them on is only remembered, for
// releaseControls() to carry out. A request to switch them off is remembered and also carried out
// at once.
void SceneController::setInputEnabled(SceneObject* player, bool bol) {
    if (!player) return;
    if (instance && instance->controlHolds_ > 0) {
        instance->controlsWanted_ = bol;
        if (bol) return;
    }
    if (auto* input = player->get<qx_FPInput>()) input->setEnabled(bol);
    if (auto* crosshair = player->get<qx_SimpleCrosshair>()) crosshair->showUnlessSniper(bol);
}

// Follows the same rule for held controls as setInputEnabled(), but works on the hero and leaves
// the crosshair alone.
void SceneController::setInputEnable(bool active) {
    if (!hero) return;
    if (controlHolds_ > 0) {
        controlsWanted_ = active;
        if (active) return;
    }
    if (auto* input = hero->object().get<qx_FPInput>()) input->setEnabled(active);
}

// Holds are counted, so several callers can overlap: the first switches the controls off, and they
// come back with the last release. Each hold needs one releaseControls().
void SceneController::holdControls() {
    if (controlHolds_++ > 0) return;
    const auto* input = heroComponent<qx_FPInput>();
    const bool wanted = input && input->enabled();
    setInputEnabled(heroObject(), false);
    // This has to come after the call above. With the hold already counted, setInputEnabled()
    // writes false into controlsWanted_, and the state read beforehand would be lost.
    controlsWanted_ = wanted;
}

void SceneController::releaseControls() {
    // A release without a hold is ignored, and one that leaves other holds open changes nothing
    // but the count. The last one takes the wish and clears it in the same step, so even if a test
    // below returns early no old wish is left for the next hold.
    if (controlHolds_ == 0 || --controlHolds_ > 0 || !std::exchange(controlsWanted_, false)) return;
    if (qx_MPMaster::Phase == Phase::NotStarted) return;
    // The dead get theirs back at the respawn.
    const auto* player = heroComponent<qx_FPPlayerEventHandler>();
    if (player && player->Dead.active()) return;
    setInputEnabled(heroObject(), true);
}

void SceneController::showSceneObject(std::string_view name, bool show) {
    // What the battle shows waits hidden in the scene, where a search among active objects would miss it.
    for (SceneObject* root : World::roots()) {
        SceneObject* found = root->name() == name ? root : root->findDescendant(name);
        if (found) {
            found->setActive(show);
            return;
        }
    }
}

// Sets the battle up around the given controller; a null one just clears hero. The order matters:
// battle().reset() comes before setPlayerWeapon(), which in an arms race picks the weapon by the
// number of kills, and hero is set before populate(), since startZombieGame() uses it unchecked.
void SceneController::initMainPlayer(qx_FPController* qx_fpcontroller) {
    hero = qx_fpcontroller;
    if (!hero) return;
    SceneObject& player = hero->object();
    setInputEnabled(&player, true);

    if (qx_Gameplay::IsMultiplayer) {
        if (!battle().isBotRoom) {
            if (auto* obstacle = player.get<NavObstacle>()) obstacle->destroyNow();
        }
        if (const auto* networkPlayer = player.get<qx_MPNetworkPlayer>()) teamNumber = networkPlayer->TeamNumber;
        battle().isShowScoreBoard = qx_MPMaster::Phase == Phase::BetweenGames;
    } else {
        // Offline this is what starts the game: checkEnd() lets the time run out only in the
        // Playing phase.
        qx_MPMaster::Phase = Phase::Playing;
    }

    targetScript = player.getInChildren<TargetScript>(Inactive::Include);
    if (targetScript) targetScript->roleName = targetScript->roleNameReal = PlayerDataMgr::player().name;

    battle().reset();
    UIMgr::clearAllView("BattleView");
    BattleView::getInstance().Open();

    monsterRoot = SceneObject::create("MonsterRoot");
    npcRoot = SceneObject::create("NpcRoot");
    populate();
    showHaloFlare();
    setUpCameraEffects();
    createTouchControls();
    // The master of an online match is not armed here; other online players and a player alone
    // are.
    if (!(qx_Gameplay::IsMultiplayer && qx_Gameplay::IsMaster())) setPlayerWeapon();
    addShadowProjector();
    addInsect();
    BattleView::getInstance().updateViewInfo();
}

// Does nothing while agents is set, so a second call does not add bots again. A zombie game
// returns early and leaves "PropsObj" as it was, while the other modes hide it.
void SceneController::populate() {
    if (agents) return;
    SceneObject* found = World::find("Agents");
    if (battle().isZombieMode()) {
        startZombieGame();
        if (found) found->destroyNow();
        return;
    }
    if (!qx_Gameplay::IsMultiplayer || battle().isBotRoom) {
        int botNum = kBotsWithoutRecord;
        if (currScenePo) {
            const bool chosen = !qx_Gameplay::IsMultiplayer && battle().selectBotNum != 0;
            // The player's own choice counts only offline. A bot room online takes the default of
            // the scene's record, and without a record there are 5 bots whatever was chosen.
            botNum = chosen ? battle().selectBotNum : currScenePo->botDefaultNum;
        }
        addBots(found, botNum);
    } else if (found) {
        found->destroyNow();
    }
    showSceneObject("PropsObj", false);
}

void SceneController::startZombieGame() {
    SceneObject& player = hero->object();
    if (auto* obstacle = player.get<NavObstacle>()) obstacle->destroyNow();

    // The monsters replace the roles that were loaded with the scene. Each is named by its
    // record's id.
    roleTemplateList.clear();
    const bool withoutLarge = currScenePo && currScenePo->refMonsterType == 1;
    for (const MonsterPo& record : BasisXmlMgr::getInstance().monsterPoList) {
        if (withoutLarge && isLargeMonster(record.id)) continue;
        roleTemplateList.push_back({std::to_string(record.id), Template::find("Prefab/Model/Monster/" + record.file)});
    }
    for (int count = zombieMonsterCount(); count > 0; --count) refMonster();
    // Without this component a dead player is not put back by it; heroRevive() adds one for a
    // single respawn.
    if (auto* respawner = player.get<qx_PlayerRespawner>()) respawner->destroyNow();
}

// The controls are made on the desktop as well; only setTouchScreen() depends on the platform.
void SceneController::createTouchControls() {
    Controls::setTouchScreen(Main::isMobile());
    const Template* source = Template::find(kTouchControls);
    if (!source) return;
    SceneObject& root = instantiate(*source);
    root.setName("UIRootMobile");
    uiRootMobile = root;
    // Alone there is nobody to chat with.
    const auto* contextual = root.get<qx_UIContextualControls>();
    if (contextual && contextual->ChatButton && !qx_Gameplay::IsMultiplayer) contextual->ChatButton->setActive(false);
    if (auto* touches = root.get<TouchPanel>()) {
        touches->setEnabled(false);
        // The timer belongs to this controller and not to the panel, so it holds a handle and
        // checks it, in case the panel is gone a second later.
        after(kTouchInputDelay, this, [panel = Handle<TouchPanel>(touches)] {
            if (panel) panel->setEnabled(true);
        });
    }
}

// Writes one entry for each weapon given, as item id, slot, and if either is set, camouflage and
// effect. Item "A" in slot 1 with no camouflage and effect 7 becomes "A|1|0|7,", and with neither
// it is "A|1,". The 0 is written out so that the effect keeps its place, and the last entry ends
// in a comma too.
std::string SceneController::giveItemText(const BagWeaponList& bag, const std::vector<int>& camouflages,
                                          const std::vector<int>& effects,
                                          const std::function<bool(const WeaponPo&)>& given) {
    std::string text;
    for (const auto& [slot, weaponIds] : bag) {
        for (const int id : weaponIds) {
            const WeaponPo* weapon = WeaponMgr::getInstance().getWeaponById(id);
            if (!weapon || !given(*weapon)) continue;
            text += weapon->itemId + '|' + std::to_string(slot);
            const int camouflage = slotEntry(camouflages, slot);
            const int effect = slotEntry(effects, slot);
            if (camouflage != 0 || effect != 0) text += '|' + std::to_string(camouflage) + '|' + std::to_string(effect);
            text += ',';
        }
    }
    return text;
}

void SceneController::setPlayerWeapon() {
    setInputEnable(true);
    if (ChangeBagView::instance) ChangeBagView::instance->Close();
    if (!hero) return;
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    auto* inventory = hero->object().get<qx_PlayerInventory>();
    // Emptied first, so that a later call replaces the weapons instead of adding to them.
    if (inventory) inventory->clear();
    if (!itemList() || !data.playerDataVo || !inventory) return;

    if (battle().isMode(GameModeType::ArmsRace)) {
        ArmsRaceMgr::getInstance().setNextStepWeapon(battle().kills, true);
    } else {
        giveLoadout(*inventory);
    }
    bus().sendMessage(this, MsgType::SHOW_OR_HIDE_KILLER_INFO_VIEW, false);
    battle().throwableIndex = 0;
    BattleMgr::lockKillerTarget(false, nullptr);
}

void SceneController::giveLoadout(qx_PlayerInventory& inventory) {
    PlayerDataMgr& data = PlayerDataMgr::getInstance();
    BagWeaponList& bag = data.getCurbagWeaponList();
    // The bag is a reference, so the fallback is put into the player's own bag and not into a
    // copy. The text sent further down therefore lists it as well.
    if (bag.empty()) bag[WeaponEquipType::Primary] = {kFallbackWeapon};

    const qx_MPItemList& items = *itemList();
    // Requires an item type for the weapon, which is why the loop below may dereference the
    // lookup. The same test goes to giveItemText(), so the text names the weapons that were given
    // here.
    const auto given = [&](const WeaponPo& weapon) {
        return isGivenInMode(weapon) && items.getItemTypeByItemId(weapon.itemId);
    };
    const int magazines = battle().isZombieMode() ? kZombieMagazines : kSpareMagazines;
    for (const auto& [slot, weaponIds] : bag) {
        for (const int id : weaponIds) {
            const WeaponPo* weapon = WeaponMgr::getInstance().getWeaponById(id);
            if (!weapon || !given(*weapon)) continue;
            ItemType& type = *items.getItemTypeByItemId(weapon->itemId);
            if (slot == WeaponEquipType::Primary) currPrimaryWeapon = &type;
            if (slot == WeaponEquipType::Primary || slot == WeaponEquipType::Secondary) {
                // Set before the rounds are given, because their number is worked out from it. A
                // clip of 30 gives 30 * 7 = 210 spare rounds, or 630 in zombie mode; a clip of 250
                // counts as 200.
                type.Capacity = std::min(weapon->clipSize, kLargestMagazine);
                if (type.Unit) inventory.TryGiveUnits(*type.Unit, type.Capacity * magazines);
            } else if (slot == WeaponEquipType::Throwable) {
                type.Capacity = std::min(weapon->clipSize, 1);
            }
            inventory.TryGiveItem(type);
        }
    }

    // Others are told only in a running online match.
    if (!qx_Gameplay::IsMultiplayer || !qx_MPMaster::isPlaying()) return;
    const std::string text = giveItemText(bag, data.getCurCamouflageList(), data.getCurEffectList(), given);
    if (qx_MPPickupManager* pickups = qx_MPPickupManager::Instance()) pickups->TransmitGiveItem(text, &hero->object());
}

void SceneController::onUpdate() {
    if (!hero) return;
    const std::int64_t frame = Time::frame();
    // The end has to be checked first, and the update left if it has come: backMainMenu() clears
    // hero, which tryAutoFire() below dereferences.
    if (frame % kEndCheckFrames == 0 && checkEnd()) return;
    if (frame % kRangeCheckFrames == 0) CheckCharacterOutRange();
    keepHaloFlareByHero();
    battle().tryAutoFire(*hero);
}

// True when the battle has ended in this call. Online that is when the phase is NotStarted, and
// the way leads straight to the menu. Offline it is when the time has run out while playing, or
// when a zombie game has reached BetweenGames.
bool SceneController::checkEnd() {
    if (qx_Gameplay::IsMultiplayer) {
        if (qx_MPMaster::Phase != Phase::NotStarted) return false;
        DebugUtil::log("游戏未开始，返回主界面!");
        backMainMenu();
        return true;
    }
    const bool timeUp = qx_MPMaster::Phase == Phase::Playing && battle().gameLength <= 0;
    const bool zombieOver = battle().isZombieMode() && qx_MPMaster::Phase == Phase::BetweenGames;
    if (!timeUp && !zombieOver) return false;
    endMatch();
    return true;
}

void SceneController::endMatch() {
    // With this phase neither offline test in checkEnd() holds any more, so the end is handled
    // once. It also keeps releaseControls() from giving the input back under the result box, and
    // it is the phase that heroRevive() asks for.
    qx_MPMaster::Phase = Phase::NotStarted;
    if (SceneObject* player = heroObject()) {
        WeaponZoom::enableAll(*player, false);
        // The view leaves the scope with its picture, and at once: under the result the time stands still.
        if (auto* events = player->get<qx_FPPlayerEventHandler>()) events->Zoom.forceStop();
        if (auto* eyes = player->getInChildren<FirstPersonCamera>(Inactive::Include)) eyes->settleZoom();
    }
    BattleMgr::setNameTagsEnabled(false);
    bus().sendMessage(this, MsgType::SHOW_OR_HIDE_BATTLE_VIEW, false);
    bus().sendMessage(this, MsgType::SHOW_OR_HIDE_GAME_STAT_BAR, true);
    bus().sendMessage(this, MsgType::SHOW_OR_HIDE_KILLER_INFO_VIEW, false);
    if (battle().isZombieMode()) {
        endZombieGame();
    } else {
        endTeamGame();
    }
}

void SceneController::endZombieGame() {
    // They lie over the result box, and the dead have no use for them.
    showTouchControls(false);
    const BattleMgr& state = battle();
    std::string message = LocalizationText::GetText("SurvivalTime") + kNameAndValue +
                          TimeUtil::GetFormattedTime2(state.gameLength) + "\n" +
                          LocalizationText::GetText("KillZombies") + kNameAndValue + std::to_string(state.kills);
    if (!PlayerDataMgr::getInstance().offlineMode) {
        const int difficulty = static_cast<int>(PlayerDataMgr::settings().difficulty);
        // The difficulty's number raises the pay for a kill: 10 kills at difficulty 2 with 15
        // picked up give 15 + 10 * (2 + 4) = 75. A reward of 0 is shown in the box but not sent.
        const int reward = state.pickupMoney + state.kills * (difficulty + kBanknotesPerKill);
        if (reward > 0) UserMsgController::getInstance().sendADSuccessfully(UserMsgController::kBanknoteReward, reward);
        message += "\n" + LocalizationText::GetText("Reward") + kNameAndValue + LocalizationText::GetText("Banknote") +
                   "+" + std::to_string(reward);
    }
    PlayerDataMgr::getInstance().setZombieBattleData(static_cast<int>(state.gameLength), state.kills);
    if (isMildStore() && isNewPlayer() && state.kills > kZombieKillsToReport) reportPlay();

    PopupMsgBox::Show(
        LocalizationText::GetText("GameOver"), message, [] { SceneController::leave(); },
        MessageBoxStyleType::OK_REVIVE, {},
        [] { ShopMgr::getInstance().playRewardedAd(false, false, false, AdType::OrrinAds); });
}

void SceneController::endTeamGame() {
    showTouchControls(false);
    setInputEnabled(&hero->object(), false);
    // Freezes the game behind the box. The box's callback sets the scale back to 1 before it
    // leaves, so that the menu does not start with time standing still.
    Time::setScale(0);

    const BattleMgr& state = battle();
    const std::array<int, 2>& score = state.teamSocre;
    // A draw is not a win: it has its own title and text, but is recorded with 0 wins, as a defeat
    // is.
    const bool win = score[0] > score[1];
    const char* title = win ? "Victory" : score[0] == score[1] ? "PingJu" : "Failure";
    const char* text = win ? "Msg_1" : score[0] == score[1] ? "Msg_2" : "Msg_3";
    bus().sendMessage(this, MsgType::SHOW_BATTLE_RESULT, std::string(LocalizationText::GetText(title)));
    PopupMsgBox::Show(LocalizationText::GetText(title), LocalizationText::GetText(text), [] {
        Time::setScale(1);
        SceneController::leave();
    });
    PlayerDataMgr::getInstance().setSPBattleData(state.kills, state.deaths, win ? 1 : 0, 1, state.killInARow, 0,
                                                 state.explosiveKill, state.headShots);
    if (isMildStore() && isNewPlayer()) reportPlay();
}

void SceneController::showTouchControls(bool show) {
    if (uiRootMobile) uiRootMobile->setActive(show);
}

// Needs no controller of its own, so a box's callback can call it without holding a pointer. Once
// the controller is gone it does nothing.
void SceneController::leave() {
    if (instance) instance->backMainMenu();
}

// Works only in a zombie game that endMatch() has closed. The battle's counters are not reset
// here, so the kills made so far still count when the game goes on.
void SceneController::heroRevive() {
    if (!battle().isZombieMode() || qx_MPMaster::Phase != Phase::NotStarted || !hero) return;
    const std::optional<Placement> place = revivePlacement();
    // Without room to stand the player stays on the game-over box and may try again.
    if (!place) return;
    PopupMsgBox::Hide();
    SceneObject& player = hero->object();
    qx_PlayerRespawner& respawner = player.add<qx_PlayerRespawner>();
    respawner.Respawn(*place);
    // Removed again at once, which leaves the player without a respawner, as startZombieGame()
    // did.
    respawner.destroyNow();
    // The end put the scopes away; the new life takes aim as the first did.
    WeaponZoom::enableAll(player, true);
    bus().sendMessage(this, MsgType::SHOW_OR_HIDE_BATTLE_VIEW, true);
    showTouchControls(true);
    qx_MPMaster::Phase = Phase::Playing;
}

/// One of the player's own spawn points, as at the start; late in a zombie game the horde comes from any point, and a
/// player put back among it would die again at once. So the first place drawn that no living monster stands near is
/// taken, or else the one farthest from them.
std::optional<Placement> SceneController::revivePlacement() const {
    std::optional<Placement> best;
    float bestClearance = -1;
    // Draws with clearances of 3, 7 and 12 stop at the third, which passes 10; if none of the 16
    // gets that far, the best one is taken. Starting from -1 lets even a clearance of 0 count as a
    // place. If a draw finds no free point the search ends with the best so far, which is empty if
    // it was the first.
    for (int draw = 0; draw < kReviveDraws && bestClearance < kReviveClearance; ++draw) {
        const std::optional<Placement> place = qx_SpawnPoint::randomPlacement(kHeroTeamTag, kReviveFreeRadius);
        if (!place) break;
        if (const float clearance = monsterClearance(place->position); clearance > bestClearance) {
            best = place;
            bestClearance = clearance;
        }
    }
    return best;
}

void SceneController::backMainMenu() {
    // Both checkEnd() and a box's button lead here, and the scene must not be torn down and the
    // menu loaded twice.
    if (leaving_) return;
    leaving_ = true;
    UIMgr::clearAllView();
    if (UIMgr::uiRoot) UIMgr::uiRoot->destroy();
    clearSceneAllRes();
    Scenes::load(kMenuScene);
    BattleMgr& state = battle();
    // The battle's state is a singleton that outlives this scene, so the choices made for this
    // battle are put back by hand.
    state.selectGameMode = GameModeType::TeamDeathMatch;
    state.isBotRoom = false;
    state.isShowHUD = true;
    state.multiBattleCount = 0;
    if (LoadingBox::instance) LoadingBox::instance->Close();
}

// Clears what the battle leaves outside this object as well: the connection, the bots' data, the
// shadow projector and the registered spawn points. From here on hero is null, which stops
// onUpdate().
void SceneController::clearSceneAllRes() {
    removeAgents();
    if (qx_Gameplay::IsMultiplayer) {
        battle().isShowScoreBoard = false;
        qx_DMDemoScoreBoard::ShowScore(false);
        BattleMgr::Disconnect();
    }
    battle().resetBotData();
    if (shadowProjector) shadowProjector->object().destroy();
    qx_SpawnPoint::clearAll();
    currScenePo = nullptr;
    hero = nullptr;
    clearMemery();
}

void SceneController::clearMemery() {
    assets::unloadUnusedSoon();
}

void SceneController::removeAgents() {
    if (!agents) return;
    // Switched off first, so that the bots stop even if their removal takes effect later. Clearing
    // the handle below lets populate() add bots again.
    agents->setActive(false);
    agents->destroy();
    agents = nullptr;
}

void SceneController::onDestroy() {
    // Cleared only while it still points here, so that a controller that has woken in the meantime
    // keeps its place.
    if (instance.get() == this) instance = nullptr;
    // However the battle is left, the next one starts with no phase and no round clock of this one's.
    qx_MPMaster::Phase = Phase::NotStarted;
    qx_MPClock::Set(0, 0);
    newMonsterId = 200000;
    newInsectId = 300000;
    // An entry can outlast its creature, hence the test before it is destroyed.
    for (const auto& [key, creature] : characterDic) {
        if (creature) creature->object().destroy();
    }
    characterDic.clear();
    UIMgr::clearAllView();
}

}  // namespace qv
