/*
 * Drives the online lobby through its buttons, drop-downs and public methods against a room server
 * that runs inside the test, and checks what BattleMgr, the message boxes and the network client
 * hold afterwards. The fixture points the client at that server and builds the UI root; a test
 * then opens the lobby, usually waits until the client has joined, and steps frames so that the
 * view can react. Rooms of other players come from further clients, which the test has to poll
 * itself. The client, the connection flags and the player data are shared globals, so the fixture
 * sets or resets them around each test.
 */
#include <list>
#include <thread>

#include "engine/device/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Ui.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/config/SceneMgr.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupInput.h"
#include "game/match/MPMatchGameView.h"
#include "game/match/qx_MPConnection.h"
#include "game/menus/MultiplayerView.h"
#include "kit/events/qx_Gameplay.h"
#include "net/Client.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/net/LocalRoomServer.h"

namespace qv {
namespace {

/// A phone of the Android store with the online lobby open over the menu's UI, against the room server.
class MultiplayerViewTest : public MenuTest {
protected:
    // Store and platform matter to the tests: the level gates for entering the lobby, creating a
    // room and joining a bot entry are checked with the Android store.
    MultiplayerViewTest() : MenuTest(PlatformType::Mobile, StoreType::Android) {
        BuildSettings build = Main::settings();
        build.roomsAddress = rooms.address();
        build.applicationId = "lobby-test";
        // A second id, so that the region test can tell from the client's settings which of the
        // two services was chosen.
        build.chinaApplicationId = "lobby-test-cn";
        Main::configure(build);
        Main::initServerHost();
        Device::noteServer(rooms.address());
        SceneMgr::getInstance().loadScenesData();
        setLevel(1);
        SceneObject& root = instantiate("UI/UIRoot");
        root.setName("UIRoot");
    }

    /// The client and what the game knows of its lobby outlive the menu; the next case begins unconnected.
    ~MultiplayerViewTest() override {
        net::client().disconnect();
        qx_MPConnection::JoinedLobbySuccess = false;
        qx_MPConnection::StayConnected = false;
    }

    static void setLevel(int level) {
        PlayerDataMgr& data = PlayerDataMgr::getInstance();
        // The player data is made once and kept by the singleton; later calls change the level
        // alone. The next line relies on setUserInfo having filled playerDataVo.
        if (!data.playerDataVo) data.setUserInfo("device-A", "Kestrel", 1, 0, 0, 0, "11|6|9|8", "1");
        data.playerDataVo->lv = level;
    }

    // Returns right after opening, without waiting for the connection; use openInLobby() where the
    // test needs the client in the lobby.
    MultiplayerView& open() {
        MultiplayerView& lobby = MultiplayerView::getInstance();
        lobby.Open();
        return lobby;
    }

    // Steps frames until the condition holds or seconds * 60 frames have passed, 480 by default.
    // The condition is evaluated once more for the result, so it has to be repeatable: it may poll
    // clients, but must not use up what it looks for.
    bool waitFor(const std::function<bool()>& condition, float seconds = 8) {
        for (int frame = 0; frame < seconds * 60 && !condition(); ++frame) {
            step();
            // Simulated frames run faster than real time; the pause leaves the server and the
            // sockets real time to answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return condition();
    }

    /// Connects a second player to the same lobby; what it returns waits for a condition while both are served.
    std::function<bool(const std::function<bool()>&)> hostIn(net::Client& host) {
        // Copying the settings of the game's client puts the host on the same server and
        // application, without which neither would see the other's rooms.
        host.settings = net::client().settings;
        host.connect(qx_Gameplay::kVersion);
        // Holds a reference to the host, so the host has to outlive the returned function. It is
        // polled before each check, as stepping the game does not serve this second client.
        return [this, &host](const std::function<bool()>& condition) {
            return waitFor([&] {
                host.poll();
                return condition();
            });
        };
    }

    MultiplayerView& openInLobby() {
        MultiplayerView& lobby = open();
        EXPECT_TRUE(LoadingBox::isShow) << "the busy box waits for the lobby";
        EXPECT_TRUE(waitFor([] { return qx_MPConnection::JoinedLobbySuccess; }))
            << "still " << net::stateName(net::client().state());
        // Gives the view a frame to notice the lobby and take the busy box away before that is
        // checked.
        step();
        EXPECT_FALSE(LoadingBox::isShow);
        return lobby;
    }

    // Names of the rows in the order in which they are shown. Two rooms may share a name, so a
    // name can occur twice.
    static std::vector<std::string> rows(MultiplayerView& lobby) {
        std::vector<std::string> names;
        for (SceneObject* row :
             lobby.object().child("JoinMatchPanel/MatchListScrollView/Viewport/Content").children()) {
            names.push_back(row->name());
        }
        return names;
    }

    static std::vector<std::string> battles(std::initializer_list<int> numbers) {
        std::vector<std::string> names;
        for (int number : numbers) names.push_back("Battle" + std::to_string(number));
        return names;
    }

    // Entries are numbered from 1 like their names: entry(12) is element 11, "Battle12".
    static net::RoomListing entry(int number) { return MultiplayerView::botRoomEntries()[number - 1]; }

    // Constructed before the fixture's constructor body, which asks for its address, and destroyed
    // after the destructor body, so the client disconnects while the server still runs.
    test::LocalRoomServer rooms;
};

TEST_F(MultiplayerViewTest, TheModesUnlockAtTheirLevelsAndALockedOneOnlySounds) {
    struct Case {
        int level;
        bool armsRace, teamMatch, pistolMatch, knives;
    };
    // 5 and 6 lie on either side of the arms race's level; 7 is still one short of the 8 that the
    // team match asks for; at 12 all four are open.
    for (const Case& c : {Case{5, false, false, false, false}, Case{6, true, false, false, false},
                          Case{7, true, false, false, false}, Case{12, true, true, true, true}}) {
        setLevel(c.level);
        MultiplayerView& lobby = open();
        SceneObject& modes = lobby.object().child("QuickPlayPanel/ModeListBox/Viewport/Content");
        const std::pair<const char*, bool> unlocked[] = {{"BtnArmsRace", c.armsRace},
                                                         {"BtnTeamMatch", c.teamMatch},
                                                         {"BtnPistolMatch", c.pistolMatch},
                                                         {"BtnKnives", c.knives}};
        for (const auto& [button, open] : unlocked) {
            EXPECT_EQ(modes.child(button).child("Lock").activeSelf(), !open) << button << " at level " << c.level;
        }
        EXPECT_EQ(modes.require<ui::Text>("BtnTeamMatch/Lock/Text").text, LocalizationText::Format("UseLvUnlock", 8));
        EXPECT_EQ(modes.require<ui::Text>("BtnKnives/Lock/Text").text, LocalizationText::Format("UseLvUnlock", 12));
        if (c.level == 7) {
            // The button still reacts below its level, so the test presses it and checks that no
            // match starts and that the panel stays open. The mode reads TeamDeathMatch
            // afterwards, not TeamMatch.
            modes.require<ui::Button>("BtnTeamMatch").clicked.emit();
            EXPECT_EQ(BattleMgr::getInstance().selectGameMode, GameModeType::TeamDeathMatch);
            EXPECT_FALSE(MPMatchGameView::isStartMatch) << "no match starts below the level";
            EXPECT_TRUE(lobby.object().child("QuickPlayPanel").activeSelf());
        }
        // Each level is checked on a lobby opened anew, so this one is closed first and gets two
        // frames to finish.
        lobby.Close();
        step(2);
    }
}

TEST_F(MultiplayerViewTest, TheListShowsTheFortyMadeUpEntriesAndFiltersThemByModeAndMap) {
    MultiplayerView& lobby = openInLobby();
    lobby.showTabView(MultiplayerView::kJoinTab);
    // true builds the list at once, whatever the time since the last build; the calls with false
    // further down are subject to the shortest interval.
    lobby.showMatchList(true);
    step();
    std::vector<std::string> all = rows(lobby);
    ASSERT_EQ(all.size(), 40u);
    for (int n = 1; n <= 40; ++n) EXPECT_EQ(all[n - 1], "Battle" + std::to_string(n));
    // The other 26 entries are full. Later tests build on this: Battle1 and Battle12 have a free
    // place, Battle3 has none.
    const std::vector<std::string> withRoom = battles({1, 2, 9, 10, 11, 12, 17, 18, 19, 20, 25, 26, 33, 34});
    for (int n = 1; n <= 40; ++n) {
        const net::RoomListing room = entry(n);
        const bool free = std::ranges::find(withRoom, room.name) != withRoom.end();
        EXPECT_EQ(room.playerCount < room.maxPlayers, free) << room.name;
    }
    EXPECT_EQ(
        lobby.object().require<ui::Text>("JoinMatchPanel/MatchListScrollView/Viewport/Content/Battle1/TxtPlayers").text,
        "7/8");
    EXPECT_EQ(lobby.object()
                  .require<ui::Text>("JoinMatchPanel/MatchListScrollView/Viewport/Content/Battle33/TxtPlayers")
                  .text,
              "15/16");

    // Rebuilds that nobody asked for come 0.2 s apart at the closest; a new list has new rows.
    SceneObject& grid = lobby.object().child("JoinMatchPanel/MatchListScrollView/Viewport/Content");
    // The handle turns false when its row is destroyed, which tells a rebuilt list from one that
    // merely has the same names.
    Handle<SceneObject> row = grid.childAt(0);
    lobby.showMatchList(false);
    step();
    EXPECT_TRUE(row) << "too soon";
    // 0.25 s is beyond the 0.2 s limit, so the same call that did nothing before now replaces the
    // rows.
    stepSeconds(0.25f);
    lobby.showMatchList(false);
    step();
    EXPECT_FALSE(row);
    row = grid.childAt(0);
    lobby.onRefreshClick();
    step();
    EXPECT_FALSE(row) << "the refresh button always rebuilds";

    ui::DropDown& mode = lobby.object().require<ui::DropDown>("JoinMatchPanel/SearchMatchMode");
    // The option's number equals the value of the mode, and 0 stands for all modes. A change here
    // rebuilds the list without a wait, unlike text typed into the name filter.
    mode.setValue(static_cast<int>(GameModeType::FreeForAll));
    step();
    EXPECT_EQ(rows(lobby), battles({20, 33, 34, 35, 36, 37, 38, 39, 40}));
    mode.setValue(static_cast<int>(GameModeType::TeamMatch));
    step();
    EXPECT_EQ(rows(lobby), battles({12}));
    mode.setValue(0);

    const std::vector<const ScenePo*> scenes = SceneMgr::getInstance().getSceneList();
    const auto dust = std::ranges::find(scenes, std::string("Dust2"), &ScenePo::scene);
    ASSERT_NE(dust, scenes.end());
    // Option 0 stands for all maps, so the scene at index i of the list is option i + 1.
    lobby.object().require<ui::DropDown>("JoinMatchPanel/SearchMatchMap").setValue(1 + int(dust - scenes.begin()));
    stepSeconds(0.3f);
    lobby.showMatchList(false);
    step();
    EXPECT_EQ(rows(lobby), battles({9, 11, 13, 15}));

    // The name filter has no handler of its own: what is typed counts from the next rebuild, with the other filters.
    lobby.object().require<ui::InputField>("JoinMatchPanel/SearchMatchName").setText("Battle1");
    EXPECT_EQ(rows(lobby), battles({9, 11, 13, 15}));
    lobby.onRefreshClick();
    step();
    // Map and name have to match together: of 9, 11, 13 and 15 the name filter drops Battle9.
    EXPECT_EQ(rows(lobby), battles({11, 13, 15}));
    lobby.object().require<ui::DropDown>("JoinMatchPanel/SearchMatchMap").setValue(0);
    lobby.onRefreshClick();
    step();
    // With the map filter off, the text matches Battle1 itself and Battle10 to Battle19, eleven
    // rows: it need not be the whole name.
    EXPECT_EQ(rows(lobby), battles({1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

TEST_F(MultiplayerViewTest, ABotEntryAsksForItsLevelBeforeItsRoomAndEveryStartSetsTheJoinKindAndTheBotFlag) {
    MultiplayerView& lobby = openInLobby();
    BattleMgr& battle = BattleMgr::getInstance();
    // Opening the join tab sets the join kind to JoinSelectedRoom, the value that the refused
    // entries below have to leave alone.
    lobby.onJoinMatchClick();
    ASSERT_EQ(battle.selectJoinGameType, JoinGameType::JoinSelectedRoom);

    // Battle1 has a free place and Battle3 none: below level 10 both ask for the level, from it Battle3 is full.
    struct Case {
        int level;
        int entry;
        std::string message;
    };
    // Says that only players of level 10 or above can join this room.
    const std::string gate = "10级以上才可以加入此房间";
    // The pair at level 9 shows the order of the checks: the full Battle3 gives the level message,
    // not the one for a full room. At level 10 the same entry gets Msg_9.
    for (const Case& c : {Case{9, 1, gate}, Case{9, 3, gate}, Case{10, 3, LocalizationText::GetText("Msg_9")}}) {
        setLevel(c.level);
        lobby.doJoinSelMatch(entry(c.entry));
        EXPECT_EQ(messageBox(), c.message) << "Battle" << c.entry << " at level " << c.level;
        EXPECT_EQ(battle.selectJoinGameType, JoinGameType::JoinSelectedRoom) << "a refused entry changes nothing";
        EXPECT_FALSE(battle.isBotRoom);
        EXPECT_FALSE(MPMatchGameView::isStartMatch);
        PopupMsgBox::Hide();
    }

    setLevel(10);
    // No room of the service stands behind a made-up entry, so joining it means creating a room
    // with the entry's mode, map and player limit, marked as a bot room.
    lobby.doJoinSelMatch(entry(12));
    EXPECT_EQ(battle.selectJoinGameType, JoinGameType::CreateNewRoom);
    EXPECT_TRUE(battle.isBotRoom);
    EXPECT_EQ(battle.selectGameMode, GameModeType::TeamMatch) << "the entry's own mode";
    EXPECT_EQ(battle.createMatchVo.maxPlayers, 10);
    EXPECT_EQ(battle.createMatchVo.selectMap, SceneMgr::getInstance().getScenePoByScene("Inferno")->id);
    // The new room gets a generated name such as Room123, not the entry's name Battle12.
    EXPECT_THAT(battle.createMatchVo.roomName, testing::MatchesRegex("Room[0-9]+"));

    net::RoomListing real;
    real.name = "Den";
    real.playerCount = 1;
    real.maxPlayers = 16;
    real.properties = net::Table{{"Map", "City"}, {"Mode", 2}, {"Platform", 1}};
    // The bot flag is still true from the entry before, so this start has to clear it and not
    // merely leave it unset.
    lobby.doJoinSelMatch(real);
    EXPECT_EQ(battle.selectJoinGameType, JoinGameType::JoinSelectedRoom);
    EXPECT_FALSE(battle.isBotRoom) << "a real room after a bot entry";
    EXPECT_EQ(battle.selectMatchName, "Den");
    EXPECT_EQ(battle.selectGameMode, GameModeType::FreeForAll);

    // A quick match after a chosen entry plays neither that entry's map nor its room.
    lobby.doJoinSelMatch(entry(12));
    lobby.onTeamDeathMatchClick();
    EXPECT_EQ(battle.selectJoinGameType, JoinGameType::CreateRoom);
    EXPECT_EQ(battle.selectGameMode, GameModeType::TeamDeathMatch);
    EXPECT_EQ(battle.createMatchVo.selectMap, 0) << "any map";
}

TEST_F(MultiplayerViewTest, ATapOnARowCountsAlsoWhenTheListIsDueForItsPeriodicRebuildMeanwhile) {
    MultiplayerView& lobby = openInLobby();
    lobby.onJoinMatchClick();
    SceneObject& grid = lobby.object().child("JoinMatchPanel/MatchListScrollView/Viewport/Content");
    // Brings the game close to the next periodic rebuild, so that each part of the test can cross
    // that moment in a known state.
    const auto untilRebuildIsDue = [this] {
        // Well clear of the last rebuild, and a few frames before the next periodic one.
        stepSeconds(0.5f);
        while ((Time::frame() + 3) % MultiplayerView::kRefreshFrames != 0) step();
    };
    untilRebuildIsDue();
    // First without any touch: the row has to be replaced, or the checks with a held button would
    // prove nothing.
    const Handle<SceneObject> untouched = &grid.child("Battle2");
    step(6);
    EXPECT_FALSE(untouched) << "no periodic rebuild";

    // A press beside the rows holds the rebuild back until it ends.
    untilRebuildIsDue();
    const Handle<SceneObject> waiting = &grid.child("Battle2");
    Input::post(PointerEvent{{2, 2}});
    // The button stays down over the frame at which the rebuild is due.
    Input::post(KeyEvent{Key::MouseLeft, true});
    step(6);
    EXPECT_TRUE(waiting);
    Input::post(KeyEvent{Key::MouseLeft, false});
    // Two frames are far from the next multiple, so a row replaced here was replaced by the
    // postponed rebuild.
    step(2);
    EXPECT_FALSE(waiting) << "the rebuild that waited never came";

    untilRebuildIsDue();
    const Handle<SceneObject> row = &grid.child("Battle2");
    // Works out the layout now, so that the rectangle read next is where the freshly built row
    // really lies on the screen.
    ui::arrangeAll();
    const Vec2 middle = ui::Placement::of(*row).screenRect().center();

    Input::post(PointerEvent{middle});
    Input::post(KeyEvent{Key::MouseLeft, true});
    // Crosses the due frame between press and release. If the row were replaced here, the release
    // would meet another object and no click would come of it.
    step(6);
    EXPECT_TRUE(row) << "the row under the finger was rebuilt away";
    Input::post(KeyEvent{Key::MouseLeft, false});
    step();
    ASSERT_TRUE(lobby.selectRoom()) << "the tap came to nothing";
    EXPECT_EQ(lobby.selectRoom()->name, "Battle2");
    step();
    // Looked up by name again because the old row may be gone after the release; the new one has
    // to carry the selection mark.
    EXPECT_TRUE(grid.child("Battle2").child("ImgSelect").activeSelf());
}

TEST_F(MultiplayerViewTest, ARoomOfTheServiceIsARealRoomWhateverItListsAndWhateverItIsCalled) {
    MultiplayerView& lobby = openInLobby();
    // High enough for the bot entries as well, so the level gate cannot be what decides here.
    setLevel(10);
    // Another client's rooms: one that claims to be a bot room and bears a made-up entry's name, one of no online mode.
    std::list<net::Client> others;
    const auto makeRoom = [&](const std::string& name, net::Table properties) {
        net::Client& other = others.emplace_back();
        other.settings = net::client().settings;
        other.connect(qx_Gameplay::kVersion);
        ASSERT_TRUE(waitFor([&] {
            other.poll();
            return other.state() == net::ClientState::InLobby;
        }));
        std::vector<std::string> listed;
        // Lists each property, BotRoom included, so that the lobby really receives the claim. The
        // names are collected before the table is moved into createRoom.
        for (const auto& [key, value] : properties) listed.push_back(std::get<std::string>(key));
        other.createRoom({name, std::move(properties), listed});
        ASSERT_TRUE(waitFor([&] {
            other.poll();
            return other.inRoom();
        }));
        other.setMaxPlayers(8);
    };
    // Shares its name with the first made-up entry; the player counts, 1 of 8 here and 7 of 8
    // there, tell the two apart.
    makeRoom("Battle1", {{"Map", "City"}, {"Mode", 2}, {"Platform", 1}, {"BotRoom", 1}});
    makeRoom("Odd", {{"Map", "City"}, {"Mode", 99}, {"Platform", 1}});
    lobby.onJoinMatchClick();
    ASSERT_TRUE(waitFor([&] {
        for (net::Client& other : others) other.poll();
        // Waits for both rooms, so that a missing "Odd" below means it was left out of the rows
        // and not that it had yet to arrive.
        return net::client().roomList().size() == 2;
    }));
    lobby.showMatchList(true);
    step();
    const std::vector<std::string> names = rows(lobby);
    EXPECT_EQ(names[0], "Battle1");
    EXPECT_EQ(names[1], "Battle1") << "the device's own entry of that name follows the service's rooms";
    EXPECT_EQ(std::ranges::count(names, "Odd"), 0) << "a room of no online mode cannot be played";

    SceneObject& grid = lobby.object().child("JoinMatchPanel/MatchListScrollView/Viewport/Content");
    EXPECT_EQ(grid.childAt(0)->require<ui::Text>("TxtPlayers").text, "1/8");
    // Taps the service's room, the first of the two rows with this name.
    grid.childAt(0)->require<ui::Button>().clicked.emit();
    stepSeconds(0.3f);
    // The rebuilt rows have to find the chosen room again. By name alone both rows would be
    // marked.
    lobby.showMatchList(false);
    step();
    EXPECT_TRUE(grid.childAt(0)->child("ImgSelect").activeSelf());
    EXPECT_FALSE(grid.childAt(1)->child("ImgSelect").activeSelf()) << "only the room chosen is marked";
    ASSERT_TRUE(lobby.selectRoom());
    // One player: the selection is the other client's room, not the device's entry with its seven.
    EXPECT_EQ(lobby.selectRoom()->playerCount, 1);

    lobby.onJoinSelMatchClick();
    const BattleMgr& battle = BattleMgr::getInstance();
    EXPECT_EQ(battle.selectJoinGameType, JoinGameType::JoinSelectedRoom);
    // The room lists BotRoom as 1, but that property does not decide; a listing from the service
    // counts as a real room.
    EXPECT_FALSE(battle.isBotRoom);
    EXPECT_EQ(battle.selectGameMode, GameModeType::FreeForAll);
    EXPECT_TRUE(waitFor([&] {
        for (net::Client& other : others) other.poll();
        return net::client().inRoom();
    })) << "still "
        << net::stateName(net::client().state());
    EXPECT_EQ(net::client().room()->name, "Battle1");
    // The other client and this one. A room made anew would hold this client alone.
    EXPECT_EQ(net::client().room()->members.size(), 2u) << "joined, not made anew";
}

TEST_F(MultiplayerViewTest, APrivateRoomAsksAgainAfterAWrongPasswordAndLetsInWithTheRightOne) {
    MultiplayerView& lobby = openInLobby();
    net::Client host;
    // Keeps a reference to host, which is therefore declared before it and lives to the end of the
    // test.
    const auto hosted = hostIn(host);
    ASSERT_TRUE(hosted([&] { return host.state() == net::ClientState::InLobby; }));
    host.createRoom({.name = "Vault",
                     .properties = {{"Map", "City"}, {"Mode", 1}, {"Platform", 1}},
                     .listedKeys = {"Map", "Mode", "Platform"},
                     .password = "sesame"});
    ASSERT_TRUE(hosted([&] { return host.inRoom(); }));
    host.setMaxPlayers(8);

    // The limit reaches the lobby with the service's next list, which may come after the room itself.
    lobby.onJoinMatchClick();
    // Waits for the limit as well as for the room, since joining is judged by the numbers in the
    // list.
    ASSERT_TRUE(hosted([] {
        const std::vector<net::RoomListing>& listed = net::client().roomList();
        return listed.size() == 1 && listed[0].maxPlayers == 8;
    }));
    lobby.showMatchList(true);
    SceneObject& row = lobby.object().child("JoinMatchPanel/MatchListScrollView/Viewport/Content/Vault");
    EXPECT_TRUE(row.child("ImgPassword").activeSelf());
    row.require<ui::Button>().clicked.emit();
    // Reads the prompt that is up at the moment, so call it only after checking that there is one.
    const auto tip = [] { return PopupInput::popupInputView->object().require<ui::Text>("BG/MsgTips").text; };

    lobby.onJoinSelMatchClick();
    ASSERT_TRUE(PopupInput::popupInputView) << "a private room asks first";
    EXPECT_EQ(tip(), "");
    // Differs from the password in the case of one letter only, so the comparison has to be exact.
    PopupInput::OkOnClick("Sesame");
    EXPECT_FALSE(PopupInput::popupInputView);
    // The prompt closes with the answer and comes back only after the service has refused, hence
    // the wait, during which the host has to be served too.
    ASSERT_TRUE(hosted([] { return static_cast<bool>(PopupInput::popupInputView); })) << "no second prompt";
    EXPECT_EQ(tip(), LocalizationText::GetText("PasswordNotMatch"));
    EXPECT_FALSE(MPMatchGameView::isStartMatch || net::client().inRoom()) << "a wrong password lets nobody in";

    PopupInput::OkOnClick("sesame");
    ASSERT_TRUE(hosted([] { return net::client().inRoom(); })) << "still " << net::stateName(net::client().state());
    EXPECT_EQ(net::client().room()->name, "Vault");
    EXPECT_EQ(BattleMgr::getInstance().selectJoinGameType, JoinGameType::JoinSelectedRoom);
}

/// A room's creator sets its limit just after he made it, and the lobby may list the room a moment before: a room
/// tapped then is judged by what the list shows when the player asks to join, full at 1 of 1, open at 1 of 8.
TEST_F(MultiplayerViewTest, ARoomTappedBeforeItsLimitWasListedIsJudgedByTheListAtTheJoin) {
    MultiplayerView& lobby = openInLobby();
    net::Client host;
    const auto hosted = hostIn(host);
    ASSERT_TRUE(hosted([&] { return host.state() == net::ClientState::InLobby; }));
    host.createRoom({.name = "Hall",
                     .properties = {{"Map", "City"}, {"Mode", 1}, {"Platform", 1}},
                     .listedKeys = {"Map", "Mode", "Platform"}});
    ASSERT_TRUE(hosted([&] { return host.inRoom(); }));
    lobby.onJoinMatchClick();
    // Waits for the room only, not for its limit: the tap has to come while the list still shows a
    // limit of 0.
    ASSERT_TRUE(hosted([] { return net::client().roomList().size() == 1; }));
    lobby.showMatchList(true);
    lobby.object()
        .child("JoinMatchPanel/MatchListScrollView/Viewport/Content/Hall")
        .require<ui::Button>()
        .clicked.emit();
    ASSERT_EQ(lobby.selectRoom()->maxPlayers, 0) << "tapped before the limit was listed";

    // The room is tapped once, before the loop. Both joins use that selection, so the limit they
    // are judged by has to come from the current list and not from the copy taken at the tap.
    for (const int limit : {1, 8}) {
        host.setMaxPlayers(limit);
        // Setting the limit is not enough: the lobby learns of it with a later list, and the join
        // has to be asked for after that.
        ASSERT_TRUE(hosted([&] { return net::client().roomList().at(0).maxPlayers == limit; }));
        lobby.onJoinSelMatchClick();
        if (limit == 1) {
            EXPECT_EQ(messageBox(), LocalizationText::GetText("Msg_9"));
            PopupMsgBox::Hide();
            // Leaves a join that was wrongly begun some frames to show itself before the absence
            // of one is checked.
            step(10);
            EXPECT_FALSE(MPMatchGameView::isStartMatch || net::client().inRoom());
        } else {
            EXPECT_EQ(messageBox(), "");
            EXPECT_TRUE(hosted([] { return net::client().inRoom(); })) << net::stateName(net::client().state());
        }
    }
    EXPECT_EQ(net::client().room()->name, "Hall");
}

TEST_F(MultiplayerViewTest, CreatingNeedsLevelTenOnTheAndroidStoreAndNamesAnUnnamedRoom) {
    MultiplayerView& lobby = openInLobby();
    lobby.onCreateMatchClick();
    // One level below the gate, which opens at 10.
    setLevel(9);
    lobby.onStartMatchClick();
    EXPECT_EQ(messageBox(), "10级以上才可以创建房间");
    EXPECT_FALSE(MPMatchGameView::isStartMatch);
    PopupMsgBox::Hide();

    setLevel(10);
    SceneObject& form = lobby.object().child("CreateMatchPanel");
    // The value is the option's index, not the number of players: option 4 stands for 10 and
    // option 7, chosen below, for 16.
    EXPECT_EQ(form.require<ui::DropDown>("CbMaxPlayers").value(), 4) << "10 players at first";
    form.require<ui::DropDown>("CbMaxPlayers").setValue(7);
    // The options of this form have an order of their own: 2 is the arms race here, while mode
    // number 2 in a room's properties is FreeForAll.
    form.require<ui::DropDown>("CbMatchMode").setValue(2);
    lobby.onStartMatchClick();
    const BattleMgr& battle = BattleMgr::getInstance();
    // The name was left empty, so the start generates one and writes it into the field too; the
    // room and the form have to show the same.
    EXPECT_THAT(form.require<ui::InputField>("InputMatchName").text(), testing::MatchesRegex("Room[0-9]+"));
    EXPECT_EQ(battle.createMatchVo.roomName, form.require<ui::InputField>("InputMatchName").text());
    EXPECT_EQ(battle.createMatchVo.maxPlayers, 16);
    EXPECT_EQ(battle.selectGameMode, GameModeType::ArmsRace);
    // The map was left at random. The draw has to be made before the room is created, so that a
    // real map's id is stored and not 0, which stands for any map.
    EXPECT_NE(SceneMgr::getInstance().getSceneById(battle.createMatchVo.selectMap), nullptr)
        << "the random map is a map of the table";
    EXPECT_NE(battle.createMatchVo.selectMap, 0);
    EXPECT_EQ(battle.selectJoinGameType, JoinGameType::CreateNewRoom);
}

TEST_F(MultiplayerViewTest, AStartThatEndsWithoutARoomBringsBackTheTabItWasMadeFrom) {
    // A store without the lobby's own gates, so that the room service's level gate is the one that refuses.
    Main::store = StoreType::GooglePlay;
    MultiplayerView& lobby = openInLobby();
    lobby.onCreateMatchClick();
    SceneObject& form = lobby.object().child("CreateMatchPanel");
    // Option 2 is the arms race, which opens at level 6; the fixture has set the player to level
    // 1.
    form.require<ui::DropDown>("CbMatchMode").setValue(2);
    lobby.onStartMatchClick();
    EXPECT_FALSE(form.activeSelf()) << "the form makes way for the start";
    ASSERT_TRUE(waitFor([] { return !MPMatchGameView::isStartMatch; })) << "level 1 never plays an arms race";
    // One frame for the lobby to notice that the start has ended and to bring its panels back.
    step();
    // The refusal names the mode and, on a second line, the level it needs.
    EXPECT_EQ(messageBox(),
              BattleMgr::getGameModeStr(GameModeType::ArmsRace) + "\n" + LocalizationText::Format("UseLvUnlock", 6));
    EXPECT_FALSE(LoadingBox::isShow);
    EXPECT_TRUE(form.activeSelf()) << "the player is back at the form he started from";
    EXPECT_TRUE(lobby.object().child("TabBox/BtnCreateMatch/OutLine").activeSelf());
}

TEST_F(MultiplayerViewTest, ChoosingAnotherRegionReconnectsWithItsServiceAndStoresItInTheNewLobby) {
    MultiplayerView& lobby = openInLobby();
    const net::Region first = lobby.selectRegion();
    // The region in use is stored as a number once its lobby has been joined; the checks below
    // compare against this value.
    EXPECT_EQ(Device::settings().getInt("SelectRegion"), static_cast<int>(first));
    lobby.showRegionList();
    SceneObject& grid = lobby.object().child("TabRegion/RegionScrollView/Viewport/Content");
    ASSERT_EQ(grid.children().size(), 13u);
    // The items are named after the numeric value of their region, which is also how the test
    // finds them. China comes first.
    EXPECT_EQ(grid.children().front()->name(), std::to_string(static_cast<int>(net::Region::cn)));

    // Choosing the region already in use has to leave the connection alone, so the joined flag
    // stays set.
    lobby.onSelectRegionItemClick(grid.child(std::to_string(static_cast<int>(first))));
    EXPECT_TRUE(qx_MPConnection::JoinedLobbySuccess) << "the region in use: no reconnection";

    lobby.showRegionList();
    lobby.onSelectRegionItemClick(grid.child(std::to_string(static_cast<int>(net::Region::cn))));
    // The settings change at the moment of the choice, together with the application id, because
    // China has a service of its own.
    EXPECT_EQ(net::client().settings.applicationId, "lobby-test-cn");
    EXPECT_EQ(net::client().settings.preferredRegion, net::Region::cn);
    EXPECT_EQ(Device::settings().getInt("SelectRegion"), static_cast<int>(first)) << "not before the lobby";
    EXPECT_TRUE(LoadingBox::isShow);
    // Relies on the choice having cleared the flag that the first lobby set; otherwise the wait
    // would end at once and the stored region would still be the old one.
    ASSERT_TRUE(waitFor([] { return qx_MPConnection::JoinedLobbySuccess; }));
    step();
    EXPECT_EQ(Device::settings().getInt("SelectRegion"), static_cast<int>(net::Region::cn));
    EXPECT_EQ(lobby.object().require<ui::Text>("TabRegion/BtnRegion/Text").text, LocalizationText::GetText("cn"));

    lobby.showRegionList();
    // Leaving China has to bring back the general application id. Only the settings are checked,
    // so the test does not wait for this lobby.
    lobby.onSelectRegionItemClick(grid.child(std::to_string(static_cast<int>(net::Region::eu))));
    EXPECT_EQ(net::client().settings.applicationId, "lobby-test");
}

TEST_F(MultiplayerViewTest, TheMainScreenOpensTheLobbyFromLevelTwoOnTheAndroidStore) {
    instantiate("Prefab/UI/MainUI/MainUI", &World::find("UIRoot")->child("Canvas/Game"));
    PlayerDataMgr::getInstance().loadPlayerData();
    step();
    // Set after the player data was loaded, so that this level is the one the gate reads.
    setLevel(1);
    MainUI::instance->onMultiplayerClick();
    // Says that only players of level 2 or above can enter multiplayer games.
    EXPECT_EQ(messageBox(), "2级以上才可以进入多人游戏") << "the Android store's gates speak Chinese in every language";
    // The view may not exist at all yet, so the instance is tested before it is used.
    EXPECT_FALSE(MultiplayerView::instance && MultiplayerView::instance->isOpen());
    PopupMsgBox::Hide();

    setLevel(2);
    MainUI::instance->onMultiplayerClick();
    ASSERT_TRUE(MultiplayerView::instance && MultiplayerView::instance->isOpen());
    EXPECT_EQ(MainUI::instance->currTabView(), MultiplayerView::instance.get());
    ASSERT_TRUE(waitFor([] { return qx_MPConnection::JoinedLobbySuccess; }));

    // Closing disconnects and takes the hangar away with it.
    MainUI::instance->doBackView();
    // Two frames for the disconnection and the removal of the hangar to take effect.
    step(2);
    EXPECT_EQ(net::client().state(), net::ClientState::Disconnected);
    EXPECT_FALSE(World::find("GameModes"));
    EXPECT_FALSE(MPMatchGameView::instance);

    // Opened again it has one hangar, and giving up online play from the busy box leads back to the main screen.
    MainUI::instance->onMultiplayerClick();
    // Still null straight after opening, so code that runs at this point cannot count on the
    // hangar.
    EXPECT_FALSE(MPMatchGameView::instance) << "the hangar is read in the background";
    ASSERT_TRUE(waitFor([] { return MPMatchGameView::instance.get() != nullptr; }));
    // Ten more frames, in which a second hangar left over from the first opening would turn up;
    // inactive objects are counted as well.
    step(10);
    EXPECT_EQ(World::findComponents<MPMatchGameView>(Inactive::Include).size(), 1u);
    // The next line presses a button of the box, so the box has to be showing.
    ASSERT_TRUE(LoadingBox::isShow);
    LoadingBox::getInstance().object().require<ui::Button>("BtnCancle").clicked.emit();
    step();
    EXPECT_EQ(MainUI::instance->currTabView(), MainUI::instance.get());
    EXPECT_FALSE(MultiplayerView::instance->isOpen());
    EXPECT_FALSE(LoadingBox::isShow);
}

}  // namespace
}  // namespace qv
