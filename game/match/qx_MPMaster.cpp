/*
 * Runs the rounds of an online match on the room master and applies its decisions on the other
 * clients. Phase and match clock drive it: a finished round freezes the players and starts the
 * pause, and a finished pause wipes the scores, respawns the players and starts the next round.
 * The master packs phase, clock, stats, shared health and hidden pickups into one table, which
 * receivers unpack by the same keys. A newcomer gets the level first, then his spawn, then the
 * state. Phase and clock must be set before a state is sent, as it is read from them.
 */
#include "game/match/qx_MPMaster.h"

#include <fmt/ranges.h>
#include <set>

#include "engine/core/Fields.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/config/SceneMgr.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/match/MPMatchGameView.h"
#include "game/match/qx_DMMaster.h"
#include "game/match/qx_MPClock.h"
#include "game/match/qx_MPDebug.h"
#include "game/match/qx_MPLocalPlayer.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/match/qx_MPPickupManager.h"
#include "game/match/qx_MPPlayerSpawner.h"
#include "game/match/qx_MPPlayerStats.h"
#include "game/match/qx_MPRemotePlayer.h"
#include "game/match/qx_MPRigidbody.h"
#include "game/match/qx_MPTeamManager.h"
#include "game/menus/LoadingSceneView.h"
#include "game/player/qx_DamageHandler.h"
#include "game/player/qx_PlayerDamageHandler.h"
#include "kit/damage/Damageable.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "kit/inventory/Toss.h"
#include "kit/spawning/Respawner.h"
#include "net/Client.h"
#include "net/LevelLoad.h"

namespace qv {

QV_COMPONENT(qx_MPMaster, Component) {
    fields.add("GameLength", &qx_MPMaster::GameLength);
    fields.add("PauseLength", &qx_MPMaster::PauseLength);
    // The level that newcomers are sent to. It starts as the configured default and is replaced
    // whenever a load message is carried out.
    fields.add("CurrentLevel", &qx_MPMaster::CurrentLevel);
}

QV_COMPONENT(qx_DMMaster, qx_MPMaster) {}

namespace {

/// The handlers of health that are not a player's and that have a view.
std::vector<std::pair<int, Damageable*>> sharedDamageables() {
    // Inactive objects count too: a client that switched a handler off at zero health may become
    // master later, and its state must still carry that zero.
    std::vector<std::pair<int, Damageable*>> found;
    for (Damageable* handler : World::findComponents<Damageable>(Inactive::Include)) {
        if (dynamic_cast<qx_PlayerDamageHandler*>(handler)) continue;
        // Ids above 0 only, because the state stores health under the negated id: view 12 goes
        // under -12, which cannot meet the positive key of a player.
        if (const net::NetworkView* view = handler->object().get<net::NetworkView>(); view && view->id > 0) {
            found.emplace_back(view->id, handler);
        }
    }
    return found;
}

/// In a bot room the player fights on the bots' first side, which the board lists under the second team and the
/// status bar counts in blue. The room's own player joins that team, so that his welcome, his spawn points and the
/// board all name one side.
constexpr int kBotRoomPlayersTeam = 2;

}  // namespace

int qx_MPMaster::GetViewIDOfTransform(const SceneObject* object) {
    const net::NetworkView* view = object ? object->get<net::NetworkView>() : nullptr;
    return view ? view->id : 0;
}

SceneObject* qx_MPMaster::GetTransformOfViewID(int id) {
    net::NetworkView* view = net::NetworkView::find(id);
    return view ? &view->object() : nullptr;
}

std::array<int, 2> qx_MPMaster::teamMatchScores() {
    return BattleMgr::getInstance().teamSocre;
}

void qx_MPMaster::onWake() {
    DeactivateOtherMasters();
    // A match counts its own round starts. Those of the last one are cleared when its battle scene is left, but a
    // match left in the hangar, before its battle scene came, would hand them on to this one.
    BattleMgr::getInstance().multiBattleCount = 0;
    using net::From;
    // The three handlers open to anyone check the sender themselves. The others rely on the source
    // named here.
    accept("RequestInitialSpawnInfo", From::Anyone, &qx_MPMaster::RequestInitialSpawnInfo);
    accept("ReceiveLoadLevel", From::Master, &qx_MPMaster::ReceiveLoadLevel);
    // The two state handlers take a remote master alone, since the master's own stats and clock
    // are what the state was made from.
    accept("ReceiveGameState", From::RemoteMaster, &qx_MPMaster::ReceiveGameState);
    accept("ReceivePlayerState", From::RemoteMaster, &qx_MPMaster::ReceivePlayerState);
    accept("ReceiveFreeze", From::Master, [this] { ReceiveFreeze(); });
    accept("ReceiveUnFreeze", From::Master, [this] { ReceiveUnFreeze(); });
    accept("ReceiveSceneCleanup", From::Master, [this] { ReceiveSceneCleanup(); });
    accept("ReceiveSwitchTeam", From::Anyone, &qx_MPMaster::ReceiveSwitchTeam);
    accept("ReceivePlayerSuicide", From::Anyone, &qx_MPMaster::ReceivePlayerSuicide);
}

void qx_MPMaster::onEnable() {
    // An active holder keeps its place. This object takes over only where there is none or where
    // the holder's object is inactive.
    if (!instance_ || instance_.get() == this || !instance_->object().active()) instance_ = this;
    Scenes::loaded().connect(this, &qx_MPMaster::onSceneLoaded);
    GlobalEvents::TransmitDropItem.connect(this, &qx_MPMaster::TransmitDropItem);
    net::client().memberLeft.connect(this, [this](const net::Member&) { onMemberLeft(); });
}

void qx_MPMaster::onDisable() {
    Scenes::loaded().disconnect(this);
    GlobalEvents::TransmitDropItem.disconnect(this);
    net::client().memberLeft.disconnect(this);
    // Cleared only by the holder itself, so that a master disabled late does not wipe the entry of
    // the one that replaced it.
    if (instance_.get() == this) instance_ = nullptr;
}

// Leaves this game mode as the active one among those found. Another master component on the same
// object is spared, because deactivating that object would switch this one off too.
void qx_MPMaster::DeactivateOtherMasters() {
    for (qx_MPMaster* other : World::findComponents<qx_MPMaster>()) {
        if (other != this && &other->object() != &object()) other->object().setActive(false);
    }
}

void qx_MPMaster::onUpdate() {
    if (Phase == GamePhase::Playing && roundIsOver()) {
        // Other clients notice the end of a round as well, but StopGame returns at once there.
        // They stay in Playing until the master's state brings the new phase.
        StopGame();
    } else if (Phase == GamePhase::BetweenGames && !qx_MPClock::Running() && net::client().isRoomMaster()) {
        // The others' scores are wiped by the master's next game state, not by their own clocks.
        ResetGame();
        StartGame();
    }
    // Outside a room the flag is cleared, so that in the next room this client can take over
    // again.
    if (tookOverGame_ && !net::client().inRoom()) tookOverGame_ = false;
}

// A team match ends as soon as either side reaches the target score, whatever time is left. The
// other modes end by the clock alone.
bool qx_MPMaster::roundIsOver() const {
    const BattleMgr& battle = BattleMgr::getInstance();
    const auto scores = teamMatchScores();
    const bool teamWon = battle.isMode(GameModeType::TeamMatch) &&
                         (scores[0] >= BattleMgr::TEAM_MATCH_SCORE || scores[1] >= BattleMgr::TEAM_MATCH_SCORE);
    return teamWon || !qx_MPClock::Running();
}

// Phase and pause are set before the state goes out, as the state carries both. The next round
// begins from onUpdate when this pause has run out.
void qx_MPMaster::StopGame() {
    if (!net::client().isRoomMaster()) return;
    call("ReceiveFreeze", net::Target::all());
    Phase = GamePhase::BetweenGames;
    qx_MPClock::Set(PauseLength);
    TransmitGameState();
}

// Wipes the stats on the calling client, while the cleanup is sent by the master alone and goes to
// the whole room.
void qx_MPMaster::ResetGame() {
    qx_MPPlayerStats::FullResetAll();
    if (net::client().isRoomMaster()) call("ReceiveSceneCleanup", net::Target::all());
}

// Players are respawned before they are unfrozen, so that they start moving from their new places.
// Phase and clock are set before the state that reports them.
void qx_MPMaster::StartGame() {
    if (!net::client().isRoomMaster()) return;
    qx_MPNetworkPlayer::TransmitRespawnAll();
    qx_MPNetworkPlayer::TransmitUnFreezeAll();
    Phase = GamePhase::Playing;
    qx_MPClock::Set(GameLength);
    TransmitGameState();
}

// Three kinds of keys share the table: names for phase and clock, positive player ids for stats,
// negated view ids for health. On a client that is not the room master it stays empty.
net::Table qx_MPMaster::AssembleGameState() {
    net::Table state;
    if (!net::client().isRoomMaster()) return state;
    // Drops players whose owner has left, so that the state does not name them.
    qx_MPNetworkPlayer::RefreshPlayers();
    state.set("Phase", static_cast<int>(Phase));
    state.set("TimeLeft", qx_MPClock::TimeLeft());
    state.set("Duration", qx_MPClock::Duration());
    for (qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) {
        const qx_MPPlayerStats* stats = player->Stats();
        // A player without a view has id 0, which names nobody, and is left out.
        if (stats && player->ID() > 0) state.set(player->ID(), stats->All());
    }
    for (const auto& [id, handler] : sharedDamageables()) state.set(-id, handler->CurrentHealth().value());
    if (const qx_MPPickupManager* pickups = qx_MPPickupManager::Instance()) pickups->writeHiddenPickups(state);
    return state;
}

// The master does not apply its own state, so it counts the sides here, as the receivers do at the
// end of ReceiveGameState.
void qx_MPMaster::TransmitGameState(net::Target target) {
    if (!net::client().isRoomMaster()) return;
    call("ReceiveGameState", target, AssembleGameState());
    qx_MPTeamManager::refresh();
}

// Unknown names are logged and skipped, so the table may hold fewer stats than were asked for, or
// none.
net::Table qx_MPMaster::ExtractPlayerStats(const StatSelection& selection) const {
    net::Table stats;
    const qx_MPPlayerStats* table = selection.player.Stats();
    if (!net::client().isRoomMaster() || !table) return stats;
    const std::vector<std::string> names = table->Names();
    for (const std::string& name : selection.stats) {
        if (std::ranges::find(names, name) != names.end()) {
            stats.set(name, table->Get(name));
        } else {
            log::error("Error: ({}) Player stat '{}' could not be retrieved from player {}.", label(), name,
                       selection.player.ID());
        }
    }
    return stats;
}

void qx_MPMaster::TransmitPlayerState(const std::vector<StatSelection>& selections) {
    if (!net::client().isRoomMaster()) return;
    net::Table state;
    for (const StatSelection& selection : selections) {
        const int id = selection.player.ID();
        // The first selection of a player wins. Of selections for players 3, 3 and 5 the second is
        // skipped, even if it names other stats, and the state ends up with two entries.
        if (state.contains(id)) {
            log::warning(
                "Warning ({}) Trying to add same player twice to a partial game state (not good). "
                "Duplicates will be ignored.",
                label());
            continue;
        }
        state.set(id, ExtractPlayerStats(selection));
    }
    // A player whose stats were all unknown still has an entry, an empty table, so this is reached
    // when no selections were passed.
    if (state.empty()) {
        log::error("Error: ({}) Failed to assemble partial gamestate.", label());
        return;
    }
    call("ReceivePlayerState", net::Target::others(), state);
    // The master's own copies were changed in place, and its sides are counted again as the others count theirs on
    // receipt: its scoreboard would otherwise show the sides' old scores until the next full state.
    qx_MPTeamManager::refresh();
}

void qx_MPMaster::TransmitLoadLevel(net::MemberId targetPlayer, const std::string& levelName) {
    if (!net::client().isRoomMaster()) return;
    if (levelName.empty()) {
        log::error(
            "Error ({}) TransmitLoadlevel -> Level name was null or empty. Remember to set a default level "
            "name on the master component.",
            label());
        return;
    }
    call("ReceiveLoadLevel", net::Target::one(targetPlayer), levelName);
}

void qx_MPMaster::RequestInitialSpawnInfo(net::MemberRef player, int, const std::string&, net::Sender sender) {
    // A member asks for itself only, and only the master answers.
    if (player.id != static_cast<int>(sender.id) || !net::client().isRoomMaster() || !net::client().member(player.id)) {
        return;
    }
    // The level name goes out first, then the spawn. A player alone in the room gets his spawn
    // later, from onSceneLoaded, when the level is there.
    TransmitLoadLevel(player.id, CurrentLevel);
    if (net::client().playerCount() > 1) {
        TransmitInitialSpawnInfo(player.id, player.id);
    } else {
        // Whoever is alone in the room runs the match already and has nothing to take over.
        // onMemberLeft reads this.
        tookOverGame_ = true;
    }
}

// Picks a team, a place and a player type for the newcomer and tells the whole room. Both callers
// pass the same number as player and as id.
void qx_MPMaster::TransmitInitialSpawnInfo(net::MemberId player, int id) {
    if (!net::client().isRoomMaster()) return;
    int team = 0;
    std::string typeName;
    Placement placement;
    if (qx_MPTeamManager* teams = qx_MPTeamManager::Instance()) {
        const bool freeForAll =
            BattleMgr::getInstance().isBotRoom && BattleMgr::getInstance().isMode(GameModeType::FreeForAll);
        const bool botsSide = BattleMgr::getInstance().isBotRoom && player == net::client().localId() &&
                              qx_MPTeamManager::IsValidTeamNumber(kBotRoomPlayersTeam);
        // Team 0 stands for no side. It is used in a free-for-all with bots and wherever fewer
        // than two teams are set up.
        if (freeForAll || qx_MPTeamManager::TeamCount() < 2) {
            team = 0;
        } else {
            team = botsSide ? kBotRoomPlayersTeam : teams->GetSmallestTeam();
        }
        typeName = teams->GetTeamPlayerTypeName(team);
    }
    placement = qx_MPPlayerSpawner::GetRandomPlacement(team);
    // Reached without a team manager too, or when the team names no player type. The spawner's
    // default type then fills in.
    if (typeName.empty()) {
        if (const qx_MPPlayerType* type = qx_MPPlayerSpawner::GetDefaultPlayerType()) {
            typeName = type->name;
        } else {
            log::error(
                "Error ({}) Failed to assign PlayerType to player {}. Make sure player types are assigned in "
                "your qx_MPPlayerSpawner and qx_MPMaster components.",
                label(), id);
        }
    }
    call("ReceiveInitialSpawnInfo", net::Target::all(), id, net::MemberRef{static_cast<int>(player)},
         placement.position, placement.rotation, typeName, team);
    // If the master is the one being spawned, the round starts with him. For anyone else it runs
    // on, and he just receives its state.
    if (player == net::client().localId()) StartGame();
    TransmitGameState(net::Target::one(player));
}

void qx_MPMaster::ReceiveLoadLevel(const std::string& levelName) {
    // Only a scene of the scene table is a match level.
    const ScenePo* record = SceneMgr::getInstance().getScenePoByScene(levelName);
    if (!record || !net::loadLevel(levelName)) {
        log::error(
            "Error ({}) Failed to load level: '{}'. You may need to 1) add it to the Build Settings, or 2) "
            "verify the default level name on the master component.",
            label(), levelName);
        return;
    }
    // The map's picture and a tip cover the load, which is the service's own: the screen shows no bar.
    LoadingSceneView& loading = LoadingSceneView::getInstance();
    loading.setScenePo(record);
    loading.showViewInfo(false);
    loading.Open();
    // onSceneLoaded compares the loaded scene with this name, and newcomers are sent it, so it
    // changes only after the load has been accepted.
    CurrentLevel = levelName;
    // The master alone opens the round here. The others learn phase and clock from its state.
    if (net::client().isRoomMaster()) {
        ResetGame();
        StartGame();
    }
}

// Spawns a player who is alone in the room when the match scene is there. Other scenes are passed
// over, and a player who already exists is not spawned twice. With company in the room, the
// master's answer to the spawn request does this work.
void qx_MPMaster::onSceneLoaded(const std::string& scene) {
    if (scene != CurrentLevel) return;
    qx_MPNetworkPlayer::RefreshPlayers();
    const net::Client& client = net::client();
    if (client.inRoom() && !qx_MPNetworkPlayer::Get(client.localId()) && client.playerCount() == 1) {
        TransmitInitialSpawnInfo(client.localId(), client.localId());
    }
}

void qx_MPMaster::ReceiveGameState(const net::Table& state) {
    // Values outside the enum are dropped: a 3 leaves the phase as it was.
    if (const auto phase = state.get<int>("Phase"); phase && *phase >= 0 && *phase <= 2) {
        Phase = static_cast<GamePhase>(*phase);
    }
    const auto timeLeft = state.get<float>("TimeLeft");
    const auto duration = state.get<float>("Duration");
    // A negative duration, a figure of a million or more and a NaN all fail these comparisons and
    // leave the clock alone. A time left of 200 that was held for 3 is set as 197, with the
    // duration unchanged.
    if (timeLeft && duration && *duration >= 0 && std::abs(*timeLeft) < 1e6f && *duration < 1e6f) {
        // Less the time that the state waited here while the level loaded, as the master's clock ran on meanwhile.
        qx_MPClock::Set(*timeLeft - static_cast<float>(net::client().heldFor()), *duration);
    }
    // Missing players are created first, because ReceivePlayerState fills in only players that
    // already exist.
    qx_MPPlayerSpawner::InstantiateMissingPlayerPrefabs(state);
    ReceivePlayerState(state);
    for (const auto& [id, handler] : sharedDamageables()) {
        const std::optional<float> health = state.get<float>(-id);
        // A handler that the state does not mention keeps its health.
        if (!health) {
            qx_MPDebug::Log(fmt::format("Failed to extract health of damage handler {} from gamestate", id));
            continue;
        }
        // Capped at the local maximum: 150 sent against a maximum of 100 becomes 100.
        handler->setCurrentHealth(std::min(*health, handler->MaxHealth().value()));
        // For a newcomer this takes out of the scene what was destroyed before he came.
        if (*health <= 0) handler->object().setActive(false);
    }
    if (qx_MPPickupManager* pickups = qx_MPPickupManager::Instance()) pickups->hidePickups(state);
    qx_MPTeamManager::refresh();
}

// Serves full and partial states alike, as both store a player's stats under his id. Players that
// the table does not name are passed over.
void qx_MPMaster::ReceivePlayerState(const net::Table& state) {
    for (qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) {
        std::optional<net::Table> stats = state.get<net::Table>(player->ID());
        if (!stats || !player->Stats()) continue;
        // The master knows where a player is only from what it last heard of him, which lags behind: it would pull
        // this client's own player back, and leave an avatar where it was until its owner moves again. Only a respawn
        // places a player whose owner has spoken.
        if (player->PoseFromOwner()) {
            stats->erase("Position");
            stats->erase("Rotation");
        }
        // What this client's own player carries and holds is this client's alone: his loadout is handed out here at
        // each spawn, and every round, grenade and weapon change after it happens here. The master's copy holds the
        // loadout it heard of and the weapon that the stream last showed; put back, it would refill a magazine,
        // return a thrown grenade or pull out another weapon.
        if (player->view() && player->view()->isMine()) {
            stats->erase("Items");
            stats->erase("Weapon");
        }
        player->Stats()->SetFromHashtable(*stats);
    }
    qx_MPTeamManager::refresh();
}

void qx_MPMaster::ReceiveFreeze() {
    qx_MPLocalPlayer::Freeze();
}

void qx_MPMaster::ReceiveUnFreeze() {
    qx_MPLocalPlayer::UnFreeze();
}

void qx_MPMaster::ReceiveSceneCleanup() {
    // Objects are gathered first and destroyed afterwards, since destroying them during the walk
    // could change the tree being visited. A toss on the debris layer is listed twice.
    std::vector<SceneObject*> doomed;
    for (Toss* toss : World::findComponents<Toss>(Inactive::Include)) doomed.push_back(&toss->object());
    for (SceneObject* root : World::roots()) {
        root->visit([&](SceneObject& object) {
            if (object.layer() == qx_Layer::Debris) doomed.push_back(&object);
        });
    }
    for (SceneObject* object : doomed) object->destroy();
}

void qx_MPMaster::TransmitSwitchTeam(SceneObject* targetTransform) {
    qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(targetTransform);
    if (!qx_MPTeamManager::Exists() || qx_MPTeamManager::TeamCount() < 2 || !player || !player->DamageHandler() ||
        player->DamageHandler()->CurrentHealth() <= Tenths{}) {
        return;
    }
    const int first = qx_MPTeamManager::GetTeamSize(1);
    const int second = qx_MPTeamManager::GetTeamSize(2);
    // The player's own team must be ahead by at least two. At 5 to 3 a change gives 4 to 4 and is
    // allowed; at 4 to 3 it would only hand the lead to the other side and is refused. A player on
    // neither team may always join.
    const bool allowed = player->TeamNumber == 1   ? second + 1 < first
                         : player->TeamNumber == 2 ? first + 1 < second
                                                   : true;
    if (!allowed) {
        // As any box in a battle, it rests the player's input while it is open.
        after(0.1f, this, [] { PopupMsgBox::Show("", LocalizationText::GetText("Msg_15")); });
        return;
    }
    // A player on neither team goes to team 1.
    call("ReceiveSwitchTeam", net::Target::all(), player->ID(), player->TeamNumber == 1 ? 2 : 1);
    // The price is the whole remaining health. The master, or a battle that is not multiplayer,
    // deals the damage directly; another client has to ask, since ReceivePlayerSuicide takes
    // effect on the master alone.
    if (!qx_Gameplay::IsMultiplayer || net::client().isMaster()) {
        qx_PlayerDamageHandler& handler = *player->DamageHandler();
        handler.Damage(qx_DamageInfo(handler.CurrentHealth(), &player->object(), DamageType::KillZone));
    } else {
        TransmitPlayerSuicide(targetTransform);
    }
}

// Accepted from the player himself or from the master. The team number is held in several places,
// and they must change together: the player, his stats, the scene controller, the respawner's tag
// and the shooters.
void qx_MPMaster::ReceiveSwitchTeam(int playerID, int teamNumber, net::Sender sender) {
    if ((sender.id != static_cast<net::MemberId>(playerID) && !sender.isMaster()) ||
        !qx_MPTeamManager::IsValidTeamNumber(teamNumber)) {
        return;
    }
    qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(playerID);
    if (!player) return;
    player->TeamNumber = teamNumber;
    if (qx_MPPlayerStats* stats = player->Stats()) stats->Set("Team", teamNumber);
    qx_MPTeamManager::refresh();
    // Has to precede the loop below: isTeammate compares the other players with this number, and
    // their map markers depend on the answer.
    if (player->isLocal() && SceneController::instance) SceneController::instance->teamNumber = teamNumber;
    if (qv::Respawner* respawner = player->Respawner(); respawner && qx_MPTeamManager::Exists()) {
        respawner->spawnPointTag = qx_MPTeamManager::GetTeamName(teamNumber);
    }
    // When the local player changes sides, friends become enemies and the reverse, so all players
    // are refreshed and not just the one who moved.
    for (qx_MPNetworkPlayer* other : qx_MPNetworkPlayer::Players()) {
        other->RefShooterTeamNumber();
        if (auto* remote = dynamic_cast<qx_MPRemotePlayer*>(other)) {
            remote->refNameColor();
            remote->RefMapItem();
        }
    }
}

void qx_MPMaster::TransmitPlayerSuicide(SceneObject* targetTransform) {
    if (const qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(targetTransform)) {
        call("ReceivePlayerSuicide", net::Target::all(), player->ID());
    }
}

// Carried out by the master alone, at the word of the player concerned or of the master. The
// damage equals the current health, so a player with 35 left takes 35.
void qx_MPMaster::ReceivePlayerSuicide(int playerID, net::Sender sender) {
    if (!net::client().isRoomMaster() || (sender.id != static_cast<net::MemberId>(playerID) && !sender.isMaster())) {
        return;
    }
    qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(playerID);
    if (!player || !player->DamageHandler()) return;
    qx_PlayerDamageHandler& handler = *player->DamageHandler();
    handler.Damage(qx_DamageInfo(handler.CurrentHealth(), &player->object(), DamageType::KillZone));
}

void qx_MPMaster::TransmitDropItem(const ItemDrop& drop) {
    if (!net::client().isRoomMaster() || drop.itemType.empty()) return;
    qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(drop.dropper.get());
    if (!player) return;
    // The message travels on the dropper's own player object, because ReceiveDropItem is
    // registered there and not on this component.
    player->call("ReceiveDropItem", net::Target::others(), drop.itemType, drop.position, drop.yaw, player->ID(),
                 drop.id, drop.units);
}

// Lets a new master take the match over once. Say A opens the room alone, B and C join, and A
// leaves: B, now master, resets the respawners, sends the state and sets the flag. When C leaves,
// B stops at the check. A would have stopped there too, as his flag was set while he was alone.
void qx_MPMaster::onMemberLeft() {
    qx_MPRigidbody::RefreshMasterControlAll();
    if (!net::client().isRoomMaster() || tookOverGame_) return;
    Respawner::resetAll();
    TransmitGameState();
    tookOverGame_ = true;
}

// Logs a list such as "2 (has view), 3 (has no view)". Outside a room the list is empty.
void qx_MPMaster::DebugDumpPlayers() const {
    std::vector<std::string> entries;
    for (const net::Member& member :
         net::client().room() ? net::client().room()->members : std::vector<net::Member>{}) {
        if (member.id == net::client().localId()) continue;
        bool hasView = false;
        for (const net::NetworkView* view : World::findComponents<net::NetworkView>(Inactive::Include)) {
            hasView = hasView || view->ownerId() == member.id;
        }
        entries.push_back(fmt::format("{} {}", member.id, hasView ? "(has view)" : "(has no view)"));
    }
    qx_MPDebug::Log("Players (excluding self): " + fmt::format("{}", fmt::join(entries, ", ")));
}

}  // namespace qv
