#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Timer.h"
#include "game/battle/GameModeType.h"
#include "game/foundation/message/MsgHandler.h"
#include "game/foundation/ui/BaseView.h"
#include "net/wire/Records.h"
#include "net/wire/Region.h"

namespace qv {

namespace ui {
class DropDown;
class InputField;
}  // namespace ui

/// The menu's tab of online play. Opening it lays the hangar over the menu, waits for the room service's lobby and
/// lets the player choose the region; its three tabs are quick play by mode, the room list, and a form for a new room.
/// Each ends by filling the choices in `BattleMgr` and handing over to the match starter.
class MultiplayerView : public View<MultiplayerView> {
public:
    static constexpr const char* kTemplate = "Prefab/UI/MultiplayerView/MultiplayerView";
    static constexpr const char* kHangarScene = "MP_Hangar_Menu";
    static constexpr int kQuickPlayTab = 0;
    static constexpr int kJoinTab = 1;
    static constexpr int kCreateTab = 2;
    /// The region list, in the order in which it is offered.
    static constexpr net::Region kRegionOrder[] = {
        net::Region::cn, net::Region::eu,  net::Region::us, net::Region::asia, net::Region::jp,
        net::Region::au, net::Region::usw, net::Region::sa, net::Region::cae,  net::Region::kr,
        net::Region::in, net::Region::ru,  net::Region::rue};
    /// The level from which Android store players may create rooms and join the bot rooms.
    static constexpr int kAndroidRoomLevel = 10;
    /// The most entries of the room list that one rebuild looks at.
    static constexpr int kMostListed = 100;
    /// Non-forced rebuilds of the room list come no closer together.
    static constexpr double kRebuildSeconds = 0.2;
    static constexpr int kRefreshFrames = 300;

    /// The forty entries of this device's own making that stand for bot rooms, "Battle1" to "Battle40".
    static std::vector<net::RoomListing> botRoomEntries();
    /// The player level that a quick-play mode asks for; 0 for none.
    static int levelOfMode(GameModeType mode);

    void Open() override;
    void Close() override;

    void showTabView(int index);
    void hideTabPanel();
    void initMatchData();
    void updateViewInfo();
    void setSelectRegion();
    void checkServerRegion();
    void checkServerJoined();
    void joinedLobbySuccess(MsgSender sender, const MsgArgs* args);

    void onQuickPlayClick();
    void onJoinMatchClick();
    void onCreateMatchClick();
    void onTeamDeathMatchClick();
    void onFreeForAllClick();
    void onArmsRaceClick();
    void onPistolMatchClick();
    void onKnivesClick();
    void onTeamMatchClick();
    void onRegionClick();
    void showRegionList();
    void onSelectRegionItemClick(SceneObject& item);

    // The room list and the form
    void showMatchList(bool isCheck);
    void onRefreshClick();
    void onSearchMatchMap(int index);
    void onSearchMatchMode(int index);
    void onSelectMatchItemClick(const net::RoomListing& room);
    void onJoinSelMatchClick();
    void checkRoomPassword(const std::string& tips);
    void doJoinSelMatch(const net::RoomListing& room);
    void onStartMatchClick();
    void OnMatchNameValueChanged(const std::string& text);
    void AddDropDownNames();
    static void UpdateDropDownItem(ui::DropDown& dropdown, const std::vector<std::string>& names, int initSelect);

    const std::optional<net::RoomListing>& selectRoom() const { return selectRoom_; }
    net::Region selectRegion() const { return selectRegion_; }

    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    struct ModeButton {
        const char* path;
        GameModeType mode;
        void (MultiplayerView::*handler)();
    };
    static const ModeButton kModeButtons[];

    void onModeClick(GameModeType mode);
    void listen(bool listening);
    void backToMainScreen();
    void addMatchRow(const net::RoomListing& room);
    bool passesFilters(const net::RoomListing& room) const;
    /// "Room", the number of rooms, and that plus a draw from 1 to 9.
    static std::string newRoomName();
    void startMatch();
    void openBusyBox(std::function<void()> cancel);
    void confirmPassword(const std::string& typed);
    void refreshSelectRoom();

    Handle<SceneObject> tabBox_;
    Handle<SceneObject> tabRegion_;
    Handle<SceneObject> panels_[3];
    Handle<SceneObject> tabButtons_[3];
    Handle<SceneObject> modeListBox_;
    Handle<SceneObject> regionItem_;
    Handle<SceneObject> regionScrollView_;
    Handle<SceneObject> regionGrid_;
    Handle<SceneObject> matchInfoItem_;
    Handle<SceneObject> matchListGrid_;
    Handle<ui::InputField> searchMatchName_;
    Handle<ui::DropDown> searchMatchMap_;
    Handle<ui::DropDown> searchMatchMode_;
    Handle<ui::InputField> inputMatchName_;
    Handle<ui::DropDown> cbMatchMap_;
    Handle<ui::DropDown> cbMatchMode_;
    Handle<ui::DropDown> cbMaxPlayers_;
    Handle<ui::InputField> inputPassward_;

    std::vector<net::Region> regionList_;
    net::Region selectRegion_ = net::Region::eu;
    std::optional<net::RoomListing> selectRoom_;
    GameModeType selectMatchMode_ = GameModeType::TeamDeathMatch;
    std::vector<std::string> mapNames_;
    std::vector<std::string> mapNamesAny_;
    std::vector<std::string> modeNames_;
    std::vector<std::string> modeNamesAny_;
    std::vector<std::string> maxPlayersNames_;
    double refRoomTime_ = -1;
    /// The tab on show, and whether a match start is under way from it.
    int currTab_ = kQuickPlayTab;
    bool starting_ = false;
    /// The periodic rebuild of the room list, held back while the player is pressing.
    bool refreshDue_ = false;
    Timer lobbyCheck_;
    Timer retry_;
};

}  // namespace qv
