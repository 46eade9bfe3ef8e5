/*
 * Runs the online lobby screen: it resets the shared match choices, follows the connection until
 * the lobby is reached, lists rooms and hands a chosen match to MPMatchGameView. Quick play,
 * joining and creating all end in startMatch, after the choice has been written into BattleMgr,
 * which is what the three paths share. The room list is torn down and rebuilt by showMatchList,
 * and the selection survives a rebuild only if its row is drawn again. onUpdate does the periodic
 * refresh and brings the tab back when a start comes to nothing.
 */
#include "game/menus/MultiplayerView.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/CustomizeMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/SceneMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupInput.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/util/FilterHelp.h"
#include "game/foundation/util/RandomUtil.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/match/MPMatchGameView.h"
#include "game/match/qx_MPConnection.h"
#include "game/menus/MainUI.h"
#include "kit/events/KitEvents.h"
#include "net/Client.h"

namespace qv {
namespace {

// The panels, the tab buttons and the join kinds run in parallel and are indexed by the same tab
// number, so an entry added or moved in one has to be added or moved in the others, and in the
// loop of onWake that counts to three.
constexpr const char* kPanels[] = {"QuickPlayPanel", "JoinMatchPanel", "CreateMatchPanel"};
constexpr const char* kTabButtons[] = {"TabBox/BtnQuickPlay", "TabBox/BtnJoinMatch", "TabBox/BtnCreateMatch"};
// What a tab leaves in BattleMgr::selectJoinGameType when it is tapped. The middle one also
// switches on the periodic list refresh in onUpdate.
constexpr JoinGameType kTabJoinKinds[] = {JoinGameType::CreateRoom, JoinGameType::JoinSelectedRoom,
                                          JoinGameType::CreateNewRoom};
// The order is a contract: the search filter takes an option's index as the mode's number, and the
// create tab takes its index plus one, so the modes have to stand here in the order of their enum
// values, counted from 1. playableMode also uses the list as the set of modes that may be shown.
constexpr GameModeType kModeOrder[] = {GameModeType::TeamDeathMatch, GameModeType::FreeForAll, GameModeType::ArmsRace,
                                       GameModeType::PistolMatch,    GameModeType::Knives,     GameModeType::TeamMatch};
constexpr int kMaxPlayersChoices[] = {2, 4, 6, 8, 10, 12, 14, 16};
// An index into kMaxPlayersChoices and not a number of players: option 4 is 10 players.
constexpr int kDefaultMaxPlayersOption = 4;
/// A player wins a room name's number from 1 to this.
constexpr int kRoomNameDraw = 9;
/// The lobby falls back to another region when it has not been reached by then.
constexpr float kLobbyCheckSeconds = 25;
// The pause between a wrong password and the input box that asks again.
constexpr float kRetrySeconds = 0.1f;
constexpr Color kRegionChosen{1, 1, 1, 1};
constexpr Color kRegionOther{40 / 255.f, 40 / 255.f, 40 / 255.f, 1};
/// What the picture of a tab that is not chosen turns to, and what the chosen one shows.
constexpr Color kTabGrey{0.49f, 0.55f, 0.6f, 1};
constexpr Color kTabLit{1, 0.7f, 0.1f, 1};

/// A made-up room: the five groups of eight, each with its maximum, its free places, its two maps and its mode.
struct BotGroup {
    int maxPlayers;
    int withRoom;
    const char* oddMap;
    const char* evenMap;
    int mode;
};
constexpr BotGroup kBotGroups[] = {
    {8, 2, "IndustrialPlant", "City", 1},   {10, 4, "Dust2", "Inferno", 1},
    {10, 4, "Hangar", "TropicalIsland", 1}, {10, 2, "Italy", "MilitaryBase", 1},
    {16, 2, "ParkingLot", "ShantyTown", 2},
};
// Entries are numbered through all the groups, so changing this moves kBotModeExceptions to other
// rooms: with 8 to a group, entry 12 is the fourth of the second group (1 * 8 + 3 + 1).
constexpr int kBotsPerGroup = 8;
/// The Android store's gates speak Chinese whatever the language, as its players do.
constexpr const char* kJoinRoomGate = "10级以上才可以加入此房间";
constexpr const char* kCreateRoomGate = "10级以上才可以创建房间";
// Marks an entry as this device's own. botRoomEntries sets it, and it is erased from listings of
// the service before they are used.
constexpr const char* kBotRoomKey = "BotRoom";
/// The two entries whose mode is not their group's.
constexpr std::pair<int, int> kBotModeExceptions[] = {{12, 6}, {20, 2}};

// Counts as level 0 while there is no player data, so whatever needs a level stays locked until
// then.
int playerLevel() {
    const PlayerDataMgr& data = PlayerDataMgr::getInstance();
    return data.playerDataVo ? data.playerDataVo->lv : 0;
}

bool onAndroidBelow(int level) {
    return Main::store == StoreType::Android && playerLevel() < level;
}

// A listing whose limit is still 0 also reads as full, even with nobody in it, because 0 >= 0.
bool isFull(const net::RoomListing& room) {
    return room.playerCount >= room.maxPlayers;
}

/// One of the list's own entries, which stand for bot rooms. The list takes the mark off the service's rooms: whatever
/// one of them lists, it is a room to join.
bool isBotEntry(const net::RoomListing& room) {
    return room.properties.contains(kBotRoomKey);
}

/// A room of the service and an entry of this device's own may bear one name: they are still two entries.
bool sameEntry(const net::RoomListing& one, const net::RoomListing& other) {
    return one.name == other.name && isBotEntry(one) == isBotEntry(other);
}

/// A room whose mode is none of the online modes could not be played.
bool playableMode(const net::RoomListing& room) {
    if (!room.properties.contains("Mode")) return true;
    const std::optional<int> mode = room.properties.get<int>("Mode");
    return mode && std::ranges::find(kModeOrder, static_cast<GameModeType>(*mode)) != std::end(kModeOrder);
}

std::string regionName(net::Region region) {
    return LocalizationText::GetText(net::regionCode(region));
}

void playClick() {
    SoundUtil::playUISound("click");
}

}  // namespace

QV_COMPONENT(MultiplayerView, BaseView) {}

// Ties a button's path under the mode list to its mode and its handler. onWake connects from this
// table and updateViewInfo sets the locks from it, so a new mode button needs a row here to get
// both. The order of the rows does not matter, unlike that of kModeOrder.
const MultiplayerView::ModeButton MultiplayerView::kModeButtons[] = {
    {"BtnTeamDeathMatch", GameModeType::TeamDeathMatch, &MultiplayerView::onTeamDeathMatchClick},
    {"BtnFreeForAll", GameModeType::FreeForAll, &MultiplayerView::onFreeForAllClick},
    {"BtnArmsRace", GameModeType::ArmsRace, &MultiplayerView::onArmsRaceClick},
    {"BtnTeamMatch", GameModeType::TeamMatch, &MultiplayerView::onTeamMatchClick},
    {"BtnPistolMatch", GameModeType::PistolMatch, &MultiplayerView::onPistolMatchClick},
    {"BtnKnives", GameModeType::Knives, &MultiplayerView::onKnivesClick},
};

// Builds the 40 entries Battle1 to Battle40 afresh on each call, always with the same content, so
// a selected one can be found again by its name. Battle12, for example, is place 3 of the second
// group: it shows 9 of 10 players, the map Inferno, and mode 6 from the exceptions instead of mode
// 1.
std::vector<net::RoomListing> MultiplayerView::botRoomEntries() {
    std::vector<net::RoomListing> entries;
    for (int group = 0; group < static_cast<int>(std::size(kBotGroups)); ++group) {
        const BotGroup& kind = kBotGroups[group];
        for (int place = 0; place < kBotsPerGroup; ++place) {
            const int number = group * kBotsPerGroup + place + 1;
            int mode = kind.mode;
            for (const auto& [entry, other] : kBotModeExceptions) {
                if (entry == number) mode = other;
            }
            net::RoomListing room;
            room.name = "Battle" + std::to_string(number);
            room.maxPlayers = kind.maxPlayers;
            // The first withRoom entries of a group lack one player and can be chosen; the others
            // are full, and doJoinSelMatch refuses them. In the first group Battle1 and Battle2
            // show 7 of 8, Battle3 to Battle8 show 8 of 8.
            room.playerCount = place < kind.withRoom ? kind.maxPlayers - 1 : kind.maxPlayers;
            // The Platform property is needed for the entry to be seen at all, since showMatchList
            // draws no row for a listing without it.
            room.properties = net::Table{{"Map", number % 2 == 1 ? kind.oddMap : kind.evenMap},
                                         {"Mode", mode},
                                         {"Platform", static_cast<int>(Main::platform)},
                                         {kBotRoomKey, 1}};
            entries.push_back(std::move(room));
        }
    }
    return entries;
}

// A result of 0 means that the mode has no level gate; updateViewInfo then leaves the button's
// lock alone.
int MultiplayerView::levelOfMode(GameModeType mode) {
    return qx_MPConnection::levelNeededFor(mode);
}

// Finds the parts of the template and connects the buttons once. The region row and the match row
// are patterns: they are switched off here and copied for the lists, which is why a copy has to be
// switched on after it is made.
void MultiplayerView::onWake() {
    tabBox_ = &object().child("TabBox");
    tabRegion_ = &object().child("TabRegion");
    for (int tab = 0; tab < 3; ++tab) {
        panels_[tab] = &object().child(kPanels[tab]);
        tabButtons_[tab] = &object().child(kTabButtons[tab]);
    }
    modeListBox_ = &object().child("QuickPlayPanel/ModeListBox/Viewport/Content");
    regionItem_ = &tabRegion_->child("RegionItem");
    regionItem_->setActive(false);
    regionScrollView_ = &tabRegion_->child("RegionScrollView");
    regionScrollView_->setActive(false);
    regionGrid_ = &tabRegion_->child("RegionScrollView/Viewport/Content");

    SceneObject& join = *panels_[kJoinTab];
    matchInfoItem_ = &join.child("MatchInfoItem");
    matchInfoItem_->setActive(false);
    matchListGrid_ = &join.child("MatchListScrollView/Viewport/Content");
    searchMatchName_ = &join.require<ui::InputField>("SearchMatchName");
    searchMatchMap_ = &join.require<ui::DropDown>("SearchMatchMap");
    searchMatchMode_ = &join.require<ui::DropDown>("SearchMatchMode");
    SceneObject& create = *panels_[kCreateTab];
    inputMatchName_ = &create.require<ui::InputField>("InputMatchName");
    cbMatchMap_ = &create.require<ui::DropDown>("CbMatchMap");
    cbMatchMode_ = &create.require<ui::DropDown>("CbMatchMode");
    cbMaxPlayers_ = &create.require<ui::DropDown>("CbMaxPlayers");
    inputPassward_ = &create.require<ui::InputField>("InputPassward");

    onClick("TabBox/BtnQuickPlay", &MultiplayerView::onQuickPlayClick);
    onClick("TabBox/BtnJoinMatch", &MultiplayerView::onJoinMatchClick);
    onClick("TabBox/BtnCreateMatch", &MultiplayerView::onCreateMatchClick);
    for (const ModeButton& button : kModeButtons) {
        modeListBox_->require<ui::Button>(button.path).clicked.connect(this, button.handler);
    }
    onClick("TabRegion/BtnRegion", &MultiplayerView::onRegionClick);
    onClick("JoinMatchPanel/BtnRefresh", &MultiplayerView::onRefreshClick);
    onClick("JoinMatchPanel/BtnJoinSelMatch", &MultiplayerView::onJoinSelMatchClick);
    onClick("CreateMatchPanel/BtnStartMatch", &MultiplayerView::onStartMatchClick);
    searchMatchMap_->changed.connect(this, &MultiplayerView::onSearchMatchMap);
    searchMatchMode_->changed.connect(this, &MultiplayerView::onSearchMatchMode);
    // Also runs on text that the code puts into the field, if setText reports a change; see the
    // comparison in OnMatchNameValueChanged.
    inputMatchName_->changed.connect(this, &MultiplayerView::OnMatchNameValueChanged);
}

void MultiplayerView::onEnable() {
    listen(true);
}

void MultiplayerView::onDisable() {
    listen(false);
}

// Adds or removes both subscriptions together. The handler is built the same way in both cases, so
// that what is removed is what was added; change the two branches as a pair.
void MultiplayerView::listen(bool listening) {
    MessagerMgr& bus = MessagerMgr::getInstance();
    const MsgHandler handler(this, &MultiplayerView::joinedLobbySuccess);
    if (listening) {
        bus.addMessageLister(this, "JOINED_LOBBY_SUCCESS", handler);
        // Whatever gives up online play while the lobby is on show leads back to the main screen.
        GlobalEvents::Disconnected.connect(this, [this] { backToMainScreen(); });
    } else {
        bus.delMessageLister(this, "JOINED_LOBBY_SUCCESS", handler);
        GlobalEvents::Disconnected.disconnect(this);
    }
}

void MultiplayerView::backToMainScreen() {
    // A disconnect that arrives when the view is already closed must not send the player back a
    // second time.
    if (!isOpen()) return;
    if (MainUI::instance) {
        MainUI::instance->doBackView();
    } else {
        Close();
    }
}

// Does nothing if the view is open already. The quick play tab comes first, so while the dropdowns
// are filled the join panel is hidden, and showMatchList returns early should a filter report a
// change.
void MultiplayerView::Open() {
    if (isOpen()) return;
    viewTitle = LocalizationText::GetText("Multiplayer");
    object().setActive(true);
    showTabView(kQuickPlayTab);
    // A start left over from an earlier visit would otherwise make onUpdate bring a tab back.
    starting_ = false;
    selectRoom_.reset();
    initMatchData();
    updateViewInfo();
    CustomizeMgr::getInstance().clearCurrEffectList();
}

void MultiplayerView::Close() {
    object().setActive(false);
    BattleMgr::Disconnect();
    regionScrollView_->setActive(false);
    // Without this the pending lobby check could switch the server after the player has left the
    // screen.
    lobbyCheck_.cancel();
    Scenes::unload(kHangarScene);
}

// Puts the choices in BattleMgr back to those of a fresh lobby, so nothing picked on an earlier
// visit leaks into the next match, then covers the screen with the busy box that
// joinedLobbySuccess closes.
void MultiplayerView::initMatchData() {
    MPMatchGameView::isStartMatch = false;
    BattleMgr& battle = BattleMgr::getInstance();
    battle.createMatchVo = CreateMatchVo{};
    battle.selectJoinGameType = JoinGameType::CreateRoom;
    battle.selectGameMode = GameModeType::TeamDeathMatch;
    // With a connection, cancelling only disconnects, and the way back is left to the Disconnected
    // handler set in listen. Without one there is nothing to disconnect, so the view has to leave
    // by itself.
    openBusyBox([this] {
        if (qx_MPConnection::Instance) {
            qx_MPConnection::Instance->Disconnect();
        } else {
            backToMainScreen();
        }
    });
    setSelectRegion();
    // What an earlier visit left behind, a battle's survivors among it, gives way to a fresh hangar.
    Scenes::unload(kHangarScene);
    Scenes::loadAdditiveInBackground(kHangarScene);
    lobbyCheck_ = after(kLobbyCheckSeconds, this, [this] { checkServerJoined(); });
}

void MultiplayerView::openBusyBox(std::function<void()> cancel) {
    LoadingBox& box = LoadingBox::getInstance();
    box.Open();
    box.setTxtTips(LocalizationText::GetText("Connection"), true, std::move(cancel));
}

// AddDropDownNames has to come first, as it fills the lists that the dropdowns are given here.
void MultiplayerView::updateViewInfo() {
    AddDropDownNames();
    UpdateDropDownItem(*searchMatchMap_, mapNamesAny_, 0);
    UpdateDropDownItem(*searchMatchMode_, modeNamesAny_, 0);
    UpdateDropDownItem(*cbMatchMap_, mapNames_, 0);
    UpdateDropDownItem(*cbMatchMode_, modeNames_, 0);
    UpdateDropDownItem(*cbMaxPlayers_, maxPlayersNames_, kDefaultMaxPlayersOption);
    for (const ModeButton& button : kModeButtons) {
        const int level = levelOfMode(button.mode);
        // Modes without a level gate are skipped, so their buttons need no Lock child.
        if (level == 0) continue;
        SceneObject& lock = modeListBox_->child(button.path).child("Lock");
        lock.require<ui::Text>("Text").text = LocalizationText::Format("UseLvUnlock", level);
        // The lock only shows the gate; onModeClick makes the same comparison again and is what
        // refuses the start. The level itself is enough: a mode that needs 5 is locked at 4 and
        // open at 5.
        lock.setActive(playerLevel() < level);
    }
}

// Option 0 of the map lists is the entry for any or a random map, which moves the scenes up by
// one: the first scene is option 1. passesFilters and onStartMatchClick take that one off again
// before they call getSceneByIndex, so that call has to count in the order of getSceneList.
void MultiplayerView::AddDropDownNames() {
    const std::vector<const ScenePo*> scenes = SceneMgr::getInstance().getSceneList();
    mapNamesAny_ = {LocalizationText::GetText("AnyMap")};
    mapNames_ = {LocalizationText::GetText("RandomScene")};
    for (const ScenePo* scene : scenes) {
        mapNamesAny_.push_back(LocalizationText::GetText(scene->icon));
        mapNames_.push_back(LocalizationText::GetText(scene->icon));
    }
    modeNames_.clear();
    for (const GameModeType mode : kModeOrder) modeNames_.push_back(BattleMgr::getGameModeStr(mode));
    modeNamesAny_ = {LocalizationText::GetText("AnyMode")};
    modeNamesAny_.insert(modeNamesAny_.end(), modeNames_.begin(), modeNames_.end());
    maxPlayersNames_.clear();
    for (const int most : kMaxPlayersChoices) maxPlayersNames_.push_back(std::to_string(most));
}

void MultiplayerView::UpdateDropDownItem(ui::DropDown& dropdown, const std::vector<std::string>& names,
                                         int initSelect) {
    // The options go in before the value, since the value is an index into them.
    dropdown.setOptions(names);
    dropdown.setValue(initSelect);
}

// Takes the region over again from the service's settings, because it may no longer be the one
// that was set when the screen opened. The forced list rebuild draws rows only if the join tab is
// on show.
void MultiplayerView::joinedLobbySuccess(MsgSender, const MsgArgs*) {
    if (LoadingBox::isShow) LoadingBox::getInstance().Close();
    setSelectRegion();
    showMatchList(true);
}

void MultiplayerView::checkServerJoined() {
    if (!qx_MPConnection::JoinedLobbySuccess && qx_MPConnection::Instance) {
        qx_MPConnection::Instance->checkSwitchServer();
    }
}

// Treats the service's preferred region as the truth and copies it to the view, the label and the
// stored device setting. Code that changes the region has to write it to the service's settings
// first, or this call sets the old one back.
void MultiplayerView::setSelectRegion() {
    selectRegion_ = net::client().settings.preferredRegion;
    tabRegion_->require<ui::Text>("BtnRegion/Text").text = regionName(selectRegion_);
    Device::settings().set("SelectRegion", static_cast<int>(selectRegion_));
    checkServerRegion();
}

// Picks the application id and the address for selectRegion_. The two fall back on their own: with
// the region cn and a Chinese id but no Chinese address, the Chinese id goes with the general
// address. The new values have to be in place before a reconnect.
void MultiplayerView::checkServerRegion() {
    const BuildSettings& build = Main::settings();
    net::Settings& service = net::client().settings;
    const bool china = selectRegion_ == net::Region::cn;
    const std::string& id = china && !build.chinaApplicationId.empty() ? build.chinaApplicationId : build.applicationId;
    const std::string& host = china && !build.chinaRoomsAddress.empty() ? build.chinaRoomsAddress : build.roomsAddress;
    service.applicationId = id;
    service.nameServer = host;
}

void MultiplayerView::onRegionClick() {
    playClick();
    if (regionScrollView_->activeSelf()) {
        regionScrollView_->setActive(false);
    } else {
        showRegionList();
    }
}

// The region list is filled once and then kept, while the rows are rebuilt at each opening so that
// the mark follows the present region.
void MultiplayerView::showRegionList() {
    if (!regionGrid_) return;
    if (regionList_.empty()) regionList_.assign(std::begin(kRegionOrder), std::end(kRegionOrder));
    regionScrollView_->setActive(true);
    SceneObjectUtil::removeAllChild(regionGrid_.get());
    for (const net::Region region : regionList_) {
        SceneObject& row = instantiateLike(*regionItem_, regionGrid_.get());
        row.setActive(true);
        row.setLocalScale(kOne);
        // The row's name carries the region's number to onSelectRegionItemClick, which parses it
        // with std::stoi; a name that does not start with a number would make that throw.
        row.setName(std::to_string(static_cast<int>(region)));
        row.require<ui::Text>("Text").text = regionName(region);
        row.require<ui::Image>("ImgSelect").color = region == selectRegion_ ? kRegionChosen : kRegionOther;
        // The handler keeps a handle and checks it, since rows are removed at the next opening of
        // the list.
        Handle<SceneObject> handle = &row;
        row.require<ui::Button>().clicked.connect(this, [this, handle] {
            if (handle) onSelectRegionItemClick(*handle);
        });
    }
}

// Changes the region in a fixed order: id and address, preferred region, busy box, emptied list,
// and the reconnect last, so that the new connection starts from the new settings. A tap on the
// region already in use just closes the list.
void MultiplayerView::onSelectRegionItemClick(SceneObject& item) {
    playClick();
    const std::optional<net::Region> region = net::regionByNumber(std::stoi(item.name()));
    regionScrollView_->setActive(false);
    if (!region) return;
    selectRegion_ = *region;
    net::Settings& service = net::client().settings;
    if (selectRegion_ == service.preferredRegion) return;
    checkServerRegion();
    service.preferredRegion = selectRegion_;
    service.hosting = net::Hosting::FixedRegion;
    openBusyBox([] {
        if (qx_MPConnection::Instance) qx_MPConnection::Instance->Disconnect();
    });
    // The new lobby's arrival stores the region.
    qx_MPConnection::JoinedLobbySuccess = false;
    // With JoinedLobbySuccess now false this rebuild adds no rows, so the old region's rooms
    // cannot be chosen while the new lobby is awaited. It also drops the selected room, provided
    // the join tab is on show.
    showMatchList(true);
    if (qx_MPConnection::Instance) qx_MPConnection::Instance->Reconnect();
}

void MultiplayerView::hideTabPanel() {
    for (const Handle<SceneObject>& panel : panels_) panel->setActive(false);
}

// Resets all the tabs before it lights one. An index out of range leaves no panel on show and
// keeps currTab_ as it was.
void MultiplayerView::showTabView(int index) {
    hideTabPanel();
    for (const Handle<SceneObject>& button : tabButtons_) {
        button->child("OutLine").setActive(false);
        button->require<ui::Image>("MapImg").color = kTabGrey;
    }
    if (index < 0 || index >= 3) return;
    currTab_ = index;
    panels_[index]->setActive(true);
    SceneObject& button = *tabButtons_[index];
    button.child("OutLine").setActive(true);
    // Moves the chosen button to the last place among the children of TabBox, so the order of
    // those children changes at run time and must not be used to tell the tabs apart.
    button.setSiblingIndex(static_cast<int>(tabBox_->children().size()) - 1);
    button.require<ui::Image>("MapImg").color = kTabLit;
}

void MultiplayerView::onQuickPlayClick() {
    SoundUtil::playUISound("ui_switch");
    showTabView(kQuickPlayTab);
    BattleMgr::getInstance().selectJoinGameType = kTabJoinKinds[kQuickPlayTab];
}

// The join kind set here lets onUpdate refresh the list from now on. The rebuild is not forced: on
// a quick return to the tab the rows of the last rebuild stay.
void MultiplayerView::onJoinMatchClick() {
    SoundUtil::playUISound("ui_switch");
    showTabView(kJoinTab);
    BattleMgr::getInstance().selectJoinGameType = kTabJoinKinds[kJoinTab];
    showMatchList(false);
}

void MultiplayerView::onCreateMatchClick() {
    SoundUtil::playUISound("ui_switch");
    showTabView(kCreateTab);
    BattleMgr::getInstance().selectJoinGameType = kTabJoinKinds[kCreateTab];
}

void MultiplayerView::onTeamDeathMatchClick() {
    onModeClick(GameModeType::TeamDeathMatch);
}

void MultiplayerView::onFreeForAllClick() {
    onModeClick(GameModeType::FreeForAll);
}

void MultiplayerView::onArmsRaceClick() {
    onModeClick(GameModeType::ArmsRace);
}

void MultiplayerView::onPistolMatchClick() {
    onModeClick(GameModeType::PistolMatch);
}

void MultiplayerView::onKnivesClick() {
    onModeClick(GameModeType::Knives);
}

void MultiplayerView::onTeamMatchClick() {
    onModeClick(GameModeType::TeamMatch);
}

void MultiplayerView::onModeClick(GameModeType mode) {
    SoundUtil::playUISound("enter_game");
    // Comes before anything is changed, so a refused tap leaves the panel and the choices as they
    // are.
    if (playerLevel() < levelOfMode(mode)) return;
    hideTabPanel();
    BattleMgr& battle = BattleMgr::getInstance();
    // A quick match, whatever room was chosen before it: any map, and the choices of a fresh lobby.
    battle.selectJoinGameType = JoinGameType::CreateRoom;
    battle.createMatchVo = CreateMatchVo{};
    battle.selectGameMode = mode;
    // The connection makes it a bot room if it must create one; no earlier choice makes it one.
    battle.isBotRoom = false;
    startMatch();
}

// The last step of all three ways into a match. The callers have filled BattleMgr and hidden the
// panel by now.
void MultiplayerView::startMatch() {
    if (MPMatchGameView* starter = MPMatchGameView::getInstance()) {
        // Set before the start, so that onUpdate also notices a start that fails at once.
        starting_ = true;
        starter->startJoinMatch();
    } else {
        log::warning("the hangar has not woken: no match starts");
    }
}

void MultiplayerView::onUpdate() {
    // A start that ended without a room (a level below the mode's, a refused room) leaves the player in the lobby:
    // the tab that he started from comes back, instead of an empty panel.
    if (starting_ && !MPMatchGameView::isStartMatch && !LoadingBox::isShow) {
        starting_ = false;
        showTabView(currTab_);
        if (currTab_ == kJoinTab) showMatchList(true);
    }
    const bool joining = BattleMgr::getInstance().selectJoinGameType == JoinGameType::JoinSelectedRoom;
    // Only notes that a refresh is due. The flag outlasts the frame, so a refresh held up by a
    // finger is made up for on release and not lost until the next multiple of kRefreshFrames.
    if (Time::frame() % kRefreshFrames == 0 && joining) refreshDue_ = true;
    // A rebuild takes every row away, the one under a finger that is pressing it too, and the tap would come to
    // nothing: the periodic one waits until nothing is pressed.
    const bool pressing = Input::held(Key::MouseLeft) || !Input::touches().empty();
    if (refreshDue_ && !pressing) {
        refreshDue_ = false;
        // Asked again because the tab may have changed while the refresh waited; it is then
        // dropped without a rebuild.
        if (joining) showMatchList(false);
    }
}

// A room has to pass all three filters, and option 0 or an empty name switches one off. Map option
// 3 means scene index 2, while mode option 3 means mode number 3. The name matches anywhere and
// minds upper and lower case: Battle1 finds Battle1 and also Battle10 to Battle19.
bool MultiplayerView::passesFilters(const net::RoomListing& room) const {
    if (const int map = searchMatchMap_->value(); map >= 1) {
        const ScenePo* scene = SceneMgr::getInstance().getSceneByIndex(map - 1);
        // The property is an optional value, so a room that lists no map compares as unequal and
        // fails once a map is chosen; the mode filter below works the same way.
        if (!scene || room.properties.get<std::string>("Map") != scene->scene) return false;
    }
    if (const int mode = searchMatchMode_->value(); mode >= 1) {
        if (room.properties.get<int>("Mode") != mode) return false;
    }
    const std::string name = searchMatchName_->text();
    return name.empty() || room.name.find(name) != std::string::npos;
}

// Rebuilds the list from nothing. With isCheck the rebuild happens at once; without it, it is
// skipped within kRebuildSeconds of the last one. Neither does anything while the join panel is
// hidden, and then the time of the last rebuild is not touched either.
void MultiplayerView::showMatchList(bool isCheck) {
    if (!panels_[kJoinTab]->active()) return;
    if (!isCheck && Time::now() - refRoomTime_ <= kRebuildSeconds) return;
    refRoomTime_ = Time::now();
    SceneObjectUtil::removeAllChild(matchListGrid_.get());
    int accepted = 0;
    bool selectedSeen = false;
    // Outside the lobby the list stays empty, without even this device's own entries.
    if (qx_MPConnection::JoinedLobbySuccess) {
        std::vector<net::RoomListing> entries;
        // Taken by value on purpose: the mark is erased from a copy, which then moves into the
        // entries.
        for (net::RoomListing room : net::client().roomList()) {
            if (!playableMode(room)) continue;
            room.properties.erase(kBotRoomKey);
            entries.push_back(std::move(room));
        }
        // The service's rooms stand first, so when kMostListed is reached it is the entries at the
        // end, the device's own, that fall away.
        std::ranges::move(botRoomEntries(), std::back_inserter(entries));
        for (const net::RoomListing& room : entries) {
            if (accepted >= kMostListed) break;
            if (!passesFilters(room)) continue;
            ++accepted;
            if (!room.properties.contains("Platform")) continue;
            addMatchRow(room);
            selectedSeen = selectedSeen || (selectRoom_ && sameEntry(*selectRoom_, room));
        }
    }
    // A selection whose row was not drawn, because the room has gone, was filtered out or lies
    // beyond the limit, is given up, so that the join button does not act on a room the player
    // cannot see.
    if (!selectedSeen) selectRoom_.reset();
}

// Fills one row, and for the selected room also brings the stored selection up to date. A map that
// SceneMgr does not know leaves the text of the template in place.
void MultiplayerView::addMatchRow(const net::RoomListing& room) {
    SceneObject& row = instantiateLike(*matchInfoItem_, matchListGrid_.get());
    row.setActive(true);
    row.setLocalScale(kOne);
    row.setName(room.name);
    row.require<ui::Text>("TxtMatchName").text = room.name;
    row.require<ui::Text>("TxtPlayers").text = fmt::format("{}/{}", room.playerCount, room.maxPlayers);
    if (const std::optional<std::string> map = room.properties.get<std::string>("Map")) {
        if (const ScenePo* scene = SceneMgr::getInstance().getScenePoByScene(*map)) {
            row.require<ui::Text>("TxtMap").text = LocalizationText::GetText(scene->icon);
        }
    }
    GameModeType mode = GameModeType::TeamDeathMatch;
    if (const std::optional<int> listed = room.properties.get<int>("Mode")) {
        mode = static_cast<GameModeType>(*listed);
        row.require<ui::Text>("TxtMode").text = BattleMgr::getGameModeStr(mode);
    }
    row.child("ImgPassword").setActive(room.properties.contains(net::kPasswordKey));
    const bool selected = selectRoom_ && sameEntry(*selectRoom_, room);
    row.child("ImgSelect").setActive(selected);
    if (selected) {
        // Replaces the older copy, so the player count and the mode used for joining are those
        // that the row shows.
        selectRoom_ = room;
        selectMatchMode_ = mode;
    }
    // The handler holds its own copy of the room, because the entries of showMatchList are gone by
    // the time of a tap.
    row.require<ui::Button>().clicked.connect(this, [this, room] { onSelectMatchItemClick(room); });
}

void MultiplayerView::onRefreshClick() {
    playClick();
    showMatchList(true);
}

void MultiplayerView::onSearchMatchMap(int index) {
    if (index >= 0 && index < static_cast<int>(searchMatchMap_->options().size())) {
        log::info("{}", searchMatchMap_->options()[index]);
    }
    showMatchList(false);
}

void MultiplayerView::onSearchMatchMode(int index) {
    if (index >= 0 && index < static_cast<int>(searchMatchMode_->options().size())) {
        log::info("{}", searchMatchMode_->options()[index]);
    }
    showMatchList(true);
}

void MultiplayerView::onSelectMatchItemClick(const net::RoomListing& room) {
    playClick();
    // Copied before the rebuild: that may remove the very row whose handler owns the room passed
    // in.
    selectRoom_ = room;
    showMatchList(false);
}

/// The chosen room as the lobby lists it now. Its players and its limit may have changed since it was tapped: one
/// tapped before its creator had set its limit would otherwise read as full for ever.
void MultiplayerView::refreshSelectRoom() {
    // This device's own entries do not change and are not in the service's list, where a room of
    // the same name would wrongly take their place.
    if (!selectRoom_ || isBotEntry(*selectRoom_)) return;
    for (net::RoomListing room : net::client().roomList()) {
        if (room.name != selectRoom_->name) continue;
        // The mark comes off here as in showMatchList; otherwise a service room that carries it
        // would turn into a bot entry on being refreshed. If the room is no longer listed, the
        // older copy stays.
        room.properties.erase(kBotRoomKey);
        selectRoom_ = std::move(room);
        return;
    }
}

// Refreshes the selection first, so that the password question and the check for a full room go by
// the present listing.
void MultiplayerView::onJoinSelMatchClick() {
    SoundUtil::playUISound("enter_game");
    refreshSelectRoom();
    if (!selectRoom_) return;
    if (selectRoom_->properties.contains(net::kPasswordKey)) {
        checkRoomPassword("");
    } else {
        // An earlier room's password may still be in the shared choices and must not go along to a
        // room without one.
        BattleMgr::getInstance().createMatchVo.passward.clear();
        doJoinSelMatch(*selectRoom_);
    }
}

void MultiplayerView::checkRoomPassword(const std::string& tips) {
    // Checked again because this also runs from the retry timer, and by then a rebuild may have
    // dropped the selection or another room may have been tapped.
    if (!selectRoom_ || !selectRoom_->properties.contains(net::kPasswordKey)) return;
    PopupInput::Show(
        LocalizationText::GetText("Tips"), LocalizationText::GetText("InputPassword"), tips, "",
        [this](const std::string& typed) { confirmPassword(typed); }, {}, true);
}

/// A room's list shows only that it has a password: the room service itself judges what was typed.
void MultiplayerView::confirmPassword(const std::string& typed) {
    if (!selectRoom_) return;
    const std::string room = selectRoom_->name;
    net::client().checkPassword(room, typed, this, [this, room, typed](bool correct) {
        // The answer comes later. If another room has been chosen meanwhile, or none, it is about
        // the wrong room and is ignored.
        if (!selectRoom_ || selectRoom_->name != room) return;
        if (correct) {
            BattleMgr::getInstance().createMatchVo.passward = typed;
            // The room may have filled up while the password was typed and judged, and
            // doJoinSelMatch checks for that next.
            refreshSelectRoom();
            doJoinSelMatch(*selectRoom_);
            return;
        }
        // The question is put again from a timer and not from within the answer, this time with
        // the hint that the password did not match.
        retry_ =
            after(kRetrySeconds, this, [this] { checkRoomPassword(LocalizationText::GetText("PasswordNotMatch")); });
    });
}

// Joins the number of listed rooms and that number plus a draw from 1 to 9, without a separator:
// 12 rooms and a draw of 5 give Room1217. Nothing here checks whether the name is taken.
std::string MultiplayerView::newRoomName() {
    const int draw = RandomUtil::getRandomInt(1, kRoomNameDraw);
    const int rooms = static_cast<int>(net::client().roomList().size());
    return fmt::format("Room{}{}", rooms, rooms + draw);
}

void MultiplayerView::doJoinSelMatch(const net::RoomListing& room) {
    // A bot room asks for its level before it is found full. Neither refusal changes a choice, so that the next room
    // chosen is joined as it should be.
    const bool botRoom = isBotEntry(room);
    if (botRoom && onAndroidBelow(kAndroidRoomLevel)) {
        PopupMsgBox::Show("", kJoinRoomGate);
        return;
    }
    if (isFull(room)) {
        PopupMsgBox::Show("", LocalizationText::GetText("Msg_9"));
        return;
    }
    BattleMgr& battle = BattleMgr::getInstance();
    // A bot entry does not exist on the service, so choosing it creates a room with the entry's
    // limit, mode and map. Battle12 leads to a new room for 10 players on Inferno in mode 6, under
    // the name from newRoomName.
    battle.selectJoinGameType = botRoom ? JoinGameType::CreateNewRoom : JoinGameType::JoinSelectedRoom;
    battle.isBotRoom = botRoom;
    // A listing without a mode keeps the one that addMatchRow noted when it drew the selected row.
    if (const std::optional<int> mode = room.properties.get<int>("Mode")) selectMatchMode_ = GameModeType(*mode);
    battle.selectMatchName = room.name;
    battle.selectGameMode = selectMatchMode_;
    CreateMatchVo& match = battle.createMatchVo;
    match.roomName = newRoomName();
    match.maxPlayers = room.maxPlayers;
    match.gameMode = selectMatchMode_;
    if (botRoom) match.passward.clear();
    if (const std::optional<std::string> map = room.properties.get<std::string>("Map")) {
        if (const ScenePo* scene = SceneMgr::getInstance().getScenePoByScene(*map)) match.selectMap = scene->id;
    }
    hideTabPanel();
    startMatch();
}

void MultiplayerView::onStartMatchClick() {
    SoundUtil::playUISound("enter_game");
    if (onAndroidBelow(kAndroidRoomLevel)) {
        PopupMsgBox::Show("", kCreateRoomGate);
        return;
    }
    // The made-up name is put into the field, so the player sees it, and is read back from there
    // below, after any filtering that the change sets off.
    if (inputMatchName_->text().empty()) inputMatchName_->setText(newRoomName());
    BattleMgr& battle = BattleMgr::getInstance();
    battle.selectJoinGameType = JoinGameType::CreateNewRoom;
    battle.isBotRoom = false;
    // This dropdown has no entry for any mode, so its options count from 0 and the modes from 1:
    // option 0 is mode 1. The order in kModeOrder has to match.
    battle.selectGameMode = static_cast<GameModeType>(cbMatchMode_->value() + 1);
    CreateMatchVo& match = battle.createMatchVo;
    match.roomName = inputMatchName_->text();
    const SceneMgr& scenes = SceneMgr::getInstance();
    const int map = cbMatchMap_->value();
    // Option 0 is the random map, drawn now, so the room is created with a definite scene; option
    // 1 is scene index 0.
    const ScenePo* scene = map == 0 ? scenes.getRandomScene() : scenes.getSceneByIndex(map - 1);
    if (scene) match.selectMap = scene->id;
    match.gameMode = battle.selectGameMode;
    // The clamp keeps the index inside the table whatever the dropdown returns: option 4 gives 10
    // players, -1 would give 2 and 9 would give 16.
    match.maxPlayers =
        kMaxPlayersChoices[std::clamp(cbMaxPlayers_->value(), 0, static_cast<int>(std::size(kMaxPlayersChoices)) - 1)];
    match.passward = inputPassward_->text();
    hideTabPanel();
    startMatch();
}

void MultiplayerView::OnMatchNameValueChanged(const std::string& text) {
    const std::string filtered = FilterHelp::getInstance().ReplaceSensitiveWords(text);
    // Writing back only when something was replaced matters: setting the text can raise the change
    // again, and this comparison ends the round once the filter finds nothing more.
    if (filtered != text) inputMatchName_->setText(filtered);
}

}  // namespace qv
