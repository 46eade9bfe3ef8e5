/*
 * Keeps the client's link to the game servers and leads it from there into a room. Each frame the
 * link's state is held against the last one seen, which starts, times or ends a connection
 * attempt; too many failures in a row end in Disconnect, which also goes back to the menus. With
 * no match start pending the lobby is the goal. Otherwise a change of the room list runs
 * startJoinMatch, which checks the mode's conditions and then joins or creates a room. entering_
 * covers the time between that request and its answer, and once inside, the client asks the room's
 * master for its spawn info.
 */
#include "game/match/qx_MPConnection.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Scenes.h"
#include "engine/device/Device.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/PlayerDataVo.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/util/RandomUtil.h"
#include "game/match/MPMatchGameView.h"
#include "game/match/qx_MPDebug.h"
#include "game/match/qx_MPMaster.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/menus/MainUI.h"
#include "game/player/qx_SimpleCrosshair.h"
#include "kit/events/qx_Gameplay.h"

namespace qv {

QV_COMPONENT(qx_MPConnection, Component) {
    fields.add("MaxPlayersPerRoom", &qx_MPConnection::MaxPlayersPerRoom)
        .add("LogOnTimeOut", &qx_MPConnection::LogOnTimeOut)
        .add("MaxConnectionAttempts", &qx_MPConnection::MaxConnectionAttempts)
        .add("PingReportInterval", &qx_MPConnection::PingReportInterval)
        .add("PersistAcrossScenes", &qx_MPConnection::PersistAcrossScenes);
}

namespace {

constexpr int kKnife = 47;

bool inPlayingBattle() {
    return SceneController::instance && qx_MPMaster::isPlaying();
}

void closeBusyBox() {
    if (LoadingBox::isShow) LoadingBox::getInstance().Close();
}

// The lambda takes an unsigned char because toupper is undefined for negative values, which a
// plain char can hold.
std::string upper(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

net::Table roomProperties(bool withPassword, const std::string& password) {
    const BattleMgr& battle = BattleMgr::getInstance();
    const qx_MPMaster* master = qx_MPMaster::Instance();
    net::Table properties{{"Map", master ? master->CurrentLevel : std::string()},
                          {"Mode", static_cast<int>(battle.selectGameMode)}};
    // Without a password the key is left out altogether. TryCreateRoom tests only whether the key
    // is there, so even an empty value would make the room count as locked.
    if (withPassword) properties.set(net::kPasswordKey, password);
    properties.set("Platform", static_cast<int>(Main::platform));
    return properties;
}

}  // namespace

// 0 means that the mode has no level gate, and passesLevelGate then lets the player in without
// looking at the player data.
int qx_MPConnection::levelNeededFor(GameModeType mode) {
    switch (mode) {
        case GameModeType::ArmsRace: return 6;
        case GameModeType::TeamMatch: return 8;
        case GameModeType::PistolMatch: return 10;
        case GameModeType::Knives: return 12;
        default: return 0;
    }
}

// The two numbers are written side by side, not added: with 12 rooms listed and a draw of 30 the
// name is "Room1242". The draw makes it less likely that two clients seeing the same list pick the
// same name, but does not rule it out.
std::string qx_MPConnection::makeRoomName(int mostAdded) {
    const int draw = RandomUtil::getRandomInt(1, mostAdded);
    const int rooms = static_cast<int>(net::client().roomList().size());
    return fmt::format("Room{}{}", rooms, rooms + draw);
}

void qx_MPConnection::onEnable() {
    Instance = this;
    qx_Gameplay::IsMultiplayer = true;
    net::Client& client = net::client();
    client.lobbyJoined.connect(this, &qx_MPConnection::OnJoinedLobby);
    client.roomListChanged.connect(this, &qx_MPConnection::onRoomListChanged);
    client.roomJoined.connect(this, &qx_MPConnection::onRoomJoined);
    client.memberLeft.connect(this, &qx_MPConnection::onMemberLeft);
    client.roomRefused.connect(this, &qx_MPConnection::onRoomRefused);
}

void qx_MPConnection::onDisable() {
    net::Client& client = net::client();
    for (auto* signal : {&client.lobbyJoined, &client.roomListChanged, &client.roomJoined}) signal->disconnect(this);
    client.memberLeft.disconnect(this);
    client.roomRefused.disconnect(this);
    connectionTimer_.cancel();
    // Another connection may have taken over Instance by now; only the one that still holds it may
    // clear it.
    if (Instance.get() == this) Instance = nullptr;
    // Offline this client decides everything again, whoever was the room's master.
    qx_Gameplay::IsMultiplayer = false;
    qx_Gameplay::setMaster(true);
}

void qx_MPConnection::onStart() {
    if (StayConnected) Connect();
    if (PersistAcrossScenes) object().root().keepAcrossScenes();
}

void qx_MPConnection::onUpdate() {
    UpdateConnectionState();
    UpdatePing();
}

// Any room entry under way is forgotten, or startJoinMatch would go on waiting for its answer.
// With the last state emptied, the next UpdateConnectionState takes whatever it finds as a change.
void qx_MPConnection::Connect() {
    net::Client& client = net::client();
    client.playerName = qx_Gameplay::playerName;
    entering_ = false;
    client.connect(qx_Gameplay::kVersion);
    lastClientState_.reset();
}

void qx_MPConnection::Reconnect() {
    const net::ClientState state = net::client().state();
    // Only a link that is up or being made has to be taken down first.
    if (state != net::ClientState::Disconnected && state != net::ClientState::PeerCreated) net::client().disconnect();
    Connect();
}

/// Reconnects when the link is lost, and gives each attempt its time; a room entry under way is left to finish.
void qx_MPConnection::UpdateConnectionState() {
    if (!StayConnected) return;
    const net::ClientState state = net::client().state();
    // An empty last state is unequal to every state, so the first look after Connect counts as a
    // change.
    const bool changed = state != lastClientState_;
    if (changed) {
        const std::string name(net::stateName(state));
        if (state == net::ClientState::InRoom) {
            qx_MPDebug::Log("--- " + name + " ---");
        } else if (state == net::ClientState::PeerCreated) {
            // A link that was never made yet: the first attempt that follows goes to the preferred region.
            qx_MPDebug::Log("Connecting to the " +
                            upper(std::string(net::regionCode(net::client().settings.preferredRegion))) + " cloud ...");
        } else {
            qx_MPDebug::Log(name);
        }
    }
    // A connection that first looks at a link already in the lobby took it over from another mode's, and never heard
    // the lobby's list of rooms, which comes again only once a room changes: it joins the lobby anew to hear it.
    const bool lobbyNotHeard = state == net::ClientState::InLobby && !lastClientState_;
    // The lobby counts as the goal only once OnJoinedLobby has set JoinedLobbySuccess, which it
    // does not do while a match start is pending. In that case the attempt's timer runs on until
    // the client is in the room.
    if (state == net::ClientState::InRoom || (state == net::ClientState::InLobby && JoinedLobbySuccess)) {
        // An active timer marks an attempt still open, so succeed runs once for each attempt and
        // not on every frame.
        if (connectionTimer_.active()) succeed();
    } else if (!connectionTimer_.active() &&
               (state == net::ClientState::Disconnected || state == net::ClientState::PeerCreated || lobbyNotHeard)) {
        beginAttempt();
    } else if (changed && !connectionTimer_.active() && state != net::ClientState::JoiningRoom) {
        // A link found on its way, such as after the Connect in onStart, gets a time limit here
        // without being started over.
        connectionTimer_ = after(LogOnTimeOut, this, [this] { onAttemptTimeOut(); });
    }
    // This has to come last, since both the change and the unheard lobby are judged by the state
    // of the frame before.
    lastClientState_ = state;
}

void qx_MPConnection::beginAttempt() {
    Reconnect();
    // Connect has just emptied the last state. On a retry from the timeout, this keeps the next
    // frame from logging a change where there was none.
    lastClientState_ = net::client().state();
    connectionTimer_ = after(LogOnTimeOut, this, [this] { onAttemptTimeOut(); });
    // The timer is already set at this point, so attempts made from the menus are timed too; only
    // the busy box and the crosshair are matters of a running battle.
    if (!inPlayingBattle()) return;
    LoadingBox& busy = LoadingBox::getInstance();
    busy.Open();
    busy.setTxtTips(LocalizationText::GetText("Reconnecting"));
    if (auto* crosshair = SceneController::heroComponent<qx_SimpleCrosshair>()) crosshair->Hide = true;
}

void qx_MPConnection::succeed() {
    connectionTimer_.cancel();
    // The limit applies to failures in a row, so a later loss of the link gets the full number of
    // attempts again.
    connectionAttempts_ = 0;
    // Outside a battle beginAttempt opened no box, so one that is showing belongs to something
    // else and stays.
    if (inPlayingBattle()) closeBusyBox();
}

void qx_MPConnection::onAttemptTimeOut() {
    // A timer that fires after the goal was reached is no failed attempt and must not be counted.
    if (JoinedLobbySuccess || net::client().inRoom()) return;
    // A room entry under way ends in the room or in a refusal; a reconnection would only abort it.
    if (net::client().state() == net::ClientState::JoiningRoom) {
        connectionTimer_ = after(LogOnTimeOut, this, [this] { onAttemptTimeOut(); });
        return;
    }
    ++connectionAttempts_;
    // The first attempt counts too: with a limit of 3, the first and second timeouts each start
    // another attempt, and the third brings the count to 3 and gives up.
    if (connectionAttempts_ < MaxConnectionAttempts) {
        qx_MPDebug::Log(fmt::format("Retrying ({}) ...", connectionAttempts_));
        beginAttempt();
    } else {
        qx_MPDebug::Log(fmt::format("Failed to connect (tried {} times).", connectionAttempts_));
        Disconnect();
    }
}

// Ends the online session for good, by the player's choice or after the last failed attempt, and
// returns to the menus. Nothing reconnects by itself until StayConnected is set again.
void qx_MPConnection::Disconnect() {
    for (qx_MPNetworkPlayer* player : qx_MPNetworkPlayer::Players()) player->object().root().destroyNow();
    // Has to be off, or the next UpdateConnectionState would find the link down and begin a new
    // attempt.
    StayConnected = false;
    JoinedLobbySuccess = false;
    entering_ = false;
    MPMatchGameView::isStartMatch = false;
    net::client().disconnect();
    lastClientState_ = net::ClientState::Disconnected;
    connectionAttempts_ = 0;
    // onAttemptTimeOut does not look at StayConnected, so a timer left running could still
    // reconnect after this.
    connectionTimer_.cancel();
    GlobalEvents::Disconnected.emit();
    qx_MPDebug::Log("--- Disconnected ---");
    closeBusyBox();
    if (SceneController::instance) SceneController::instance->backMainMenu();
    if (MainUI::instance) MainUI::instance->doBackView();
}

// Sends the ping at most once per interval, and only when it differs from the last one sent. An
// unchanged ping still uses up the interval, so the next look comes a whole interval later.
void qx_MPConnection::UpdatePing() {
    if (Time::now() < nextAllowedPingTime_) return;
    nextAllowedPingTime_ = Time::now() + PingReportInterval;
    const int ping = net::client().ping();
    if (ping == lastPing_) return;
    lastPing_ = ping;
    net::client().setPlayerProperties({{"Ping", ping}});
}

void qx_MPConnection::OnJoinedLobby() {
    net::client().playerName = qx_Gameplay::playerName;
    // With a match start pending the lobby is only a stop on the way: the room list that follows
    // triggers the join, and neither the success flag nor the message is wanted.
    if (MPMatchGameView::isStartMatch) return;
    JoinedLobbySuccess = true;
    MessagerMgr::getInstance().sendMessage(this, "JOINED_LOBBY_SUCCESS");
}

void qx_MPConnection::onRoomListChanged() {
    if (MPMatchGameView::isStartMatch) startJoinMatch();
}

bool qx_MPConnection::passesKnivesCheck() {
    if (!BattleMgr::getInstance().isMode(GameModeType::Knives)) return true;
    for (const auto& [slot, weapons] : PlayerDataMgr::getInstance().getCurbagWeaponList()) {
        for (const int id : weapons) {
            const WeaponPo* weapon = WeaponMgr::getInstance().getWeaponById(id);
            if (!weapon || weapon->type != WeaponEquipType::Melee || weapon->id != kKnife) continue;
            PopupMsgBox::Show(LocalizationText::GetText("Tips"), BattleMgr::getGameModeStr(GameModeType::Knives) +
                                                                     LocalizationText::GetText("NotEquipWeapon") +
                                                                     LocalizationText::GetText(weapon->name));
            if (Instance) Instance->Disconnect();
            return false;
        }
    }
    return true;
}

// The needed level itself is enough: for PistolMatch, level 10 gets in and level 9 gets the popup.
// Missing player data counts as level 0.
bool qx_MPConnection::passesLevelGate() {
    const GameModeType mode = BattleMgr::getInstance().selectGameMode;
    if (levelNeededFor(mode) == 0) return true;
    const PlayerDataMgr& data = PlayerDataMgr::getInstance();
    const int level = data.playerDataVo ? data.playerDataVo->lv : 0;
    if (level >= levelNeededFor(mode)) return true;
    // The mode's name stands on a line of its own: the level's text is the lock overlay's, which has no lead-in.
    PopupMsgBox::Show(
        LocalizationText::GetText("Tips"),
        BattleMgr::getGameModeStr(mode) + "\n" + LocalizationText::Format("UseLvUnlock", levelNeededFor(mode)));
    return false;
}

// Runs at every change of the room list while a start is pending, so it must not ask twice:
// entering_ holds it back until the answer comes. A request that could not be sent leaves
// entering_ false, and the next change of the list tries again.
void qx_MPConnection::startJoinMatch() {
    if (entering_ || net::client().state() != net::ClientState::InLobby) return;
    if (!passesKnivesCheck() || !passesLevelGate()) {
        // The start ends here: nothing waits for a room any more, and the player stays in the lobby.
        MPMatchGameView::isStartMatch = false;
        JoinedLobbySuccess = true;
        closeBusyBox();
        return;
    }
    const BattleMgr& battle = BattleMgr::getInstance();
    switch (joinGameType) {
        case JoinGameType::CreateRoom: TryCreateRoom(); break;
        case JoinGameType::JoinSelectedRoom: TryJoinSelectedRoom(battle.selectMatchName); break;
        case JoinGameType::CreateNewRoom:
            TryCreateNewRoom(battle.createMatchVo.roomName, battle.createMatchVo.passward);
            break;
        case JoinGameType::JoinRandomRoom: break;
    }
}

// Looks for a room to join before it creates one: a random pick among the listed rooms of the same
// mode that have a free place and no password. Only when there is none does it open a room of its
// own.
void qx_MPConnection::TryCreateRoom() {
    const std::string name = makeRoomName(99);
    BattleMgr& battle = BattleMgr::getInstance();
    const int mode = static_cast<int>(battle.selectGameMode);
    std::vector<std::string> open;
    for (const net::RoomListing& room : net::client().roomList()) {
        // A listing without a player limit above 0 is passed over, as is a full one: 8 of 8 is
        // out, 7 of 8 is in.
        if (room.maxPlayers <= 0 || room.playerCount >= room.maxPlayers) continue;
        // A room that lists no mode yields an empty value, which equals no mode, so it is skipped
        // too.
        if (room.properties.contains(net::kPasswordKey) || room.properties.get<int>("Mode") != mode) continue;
        open.push_back(room.name);
    }
    if (!open.empty()) {
        entering_ = net::client().joinRoom(open[RandomUtil::getRandomInt(0, static_cast<int>(open.size()) - 1)]);
        return;
    }
    // Only a room created here in one of these two modes becomes a bot room; joining an open one
    // leaves the flag as it was.
    if (battle.isMode(GameModeType::TeamDeathMatch) || battle.isMode(GameModeType::FreeForAll)) battle.isBotRoom = true;
    // The listed names must include "Mode", since other clients pick their room from the list by
    // it.
    entering_ = net::client().createRoom({name, roomProperties(false, {}), {"Map", "Mode", "Platform"}, {}});
}

void qx_MPConnection::TryCreateNewRoom(const std::string& roomName, const std::string& password) {
    const bool withPassword = !password.empty();
    std::vector<std::string> listed{"Map", "Mode"};
    if (withPassword) listed.emplace_back(net::kPasswordKey);
    listed.emplace_back("Platform");
    // The password is handed to createRoom by itself and not among the properties; only its key
    // joins the listed names.
    net::Table properties = roomProperties(false, {});
    entering_ = net::client().createRoom({roomName, properties, listed, password});
}

// The password comes from the same field that room creation uses, so it has to be filled in before
// the join starts. The result tells only whether the request went out; the room's answer arrives
// later in onRoomJoined or onRoomRefused.
bool qx_MPConnection::TryJoinSelectedRoom(const std::string& roomName) {
    entering_ = net::client().joinRoom(roomName, BattleMgr::getInstance().createMatchVo.passward);
    return entering_;
}

void qx_MPConnection::onRoomJoined() {
    entering_ = false;
    net::Client& client = net::client();
    if (client.isMaster()) {
        // The creation requests carry no player limit, so the master sets it once inside: the
        // chosen number for a room made through the form, the default for the others.
        client.setMaxPlayers(joinGameType == JoinGameType::CreateNewRoom
                                 ? BattleMgr::getInstance().createMatchVo.maxPlayers
                                 : MaxPlayersPerRoom);
    }
    requestSpawnInfo();
    qx_Gameplay::setMaster(client.isMaster());
}

/// A refused entry ends the match start: a wrong password or a full room would be refused again at every change of
/// the room list, and the busy box would wait for ever. The player stays in the lobby and may choose again.
/// In a battle the refusal answers a re-entry after a lost link, and the lobby is no place to stay: it counts as a
/// failed attempt, retried until the room takes the player back or the attempts run out.
void qx_MPConnection::onRoomRefused(net::Refusal reason) {
    entering_ = false;
    qx_MPDebug::Log(fmt::format("Room entry refused ({})", static_cast<int>(reason)));
    if (!MPMatchGameView::isStartMatch || SceneController::instance) return;
    MPMatchGameView::isStartMatch = false;
    JoinedLobbySuccess = true;
    closeBusyBox();
}

// Does nothing while there is no master object to send the call through.
void qx_MPConnection::requestSpawnInfo() const {
    if (qx_MPMaster* master = qx_MPMaster::Instance()) {
        master->call("RequestInitialSpawnInfo", net::Target::master(), net::MemberRef{net::client().localId()}, 0,
                     std::string("Unnamed"));
    }
}

void qx_MPConnection::onMemberLeft(const net::Member& leaver) {
    // The leaver may have been the room's master, and this client may now have taken its place.
    qx_Gameplay::setMaster(net::client().isMaster());
    qx_MPDebug::Log(LocalizationText::Format("Left_The_Game", leaver.name));
    // A joiner whose master left before it answered asks the new one.
    const qx_MPMaster* master = qx_MPMaster::Instance();
    // Still waiting means that this client has no player of its own yet and is not in the master's
    // level.
    const bool waiting =
        !qx_MPNetworkPlayer::Get(net::client().localId()) && master && Scenes::current() != master->CurrentLevel;
    // Ids decide whether to ask again: client 4 does when 2 leaves, but not when 7 does. A lower
    // id does not prove that the leaver was the master, so the same master may be asked twice.
    if (waiting && leaver.id < net::client().localId()) requestSpawnInfo();
}

// Moves a client off the cn region by its kind of network. After a switch the region is no longer
// cn, so a further call returns at once; with no network the region stays and a later call can
// still switch it.
void qx_MPConnection::checkSwitchServer() {
    net::Settings& settings = net::client().settings;
    if (settings.preferredRegion != net::Region::cn) return;
    switch (Device::reachability()) {
        case Reachability::CarrierData: settings.preferredRegion = net::Region::asia; break;
        case Reachability::LocalNetwork: settings.preferredRegion = net::Region::rue; break;
        case Reachability::None: break;
    }
    settings.hosting = net::Hosting::BestRegion;
    Main::initServerHost();
    // The reconnection comes last so that it already uses the new settings. Without a connection
    // object they simply wait for the next Connect.
    if (Instance) Instance->Reconnect();
}

}  // namespace qv
