/*
 * Checks the layout of the menus by opening each view in the real engine and measuring what it
 * shows. A case pairs a way to open a view with a shape of screen; the fixture starts the engine
 * at that size, fills the player's data with wide values, then rebuilds the menu scene for a
 * language and opens the view. From the laid-out scene it collects the controls and texts, whose
 * rectangles are compared with the screen, with each other and with the texts' own needs. Further
 * suites reuse the same fixture under other names for single views, and two smaller fixtures
 * measure windows without the menu around them. The managers are shared by the whole program, so a
 * case must set the state that it depends on before its view opens.
 */
#include <algorithm>

#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/Group.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Ui.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/config/SceneMgr.h"
#include "game/foundation/data/LanguageType.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationLabel.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/UIMgr.h"
#include "game/match/qx_MPConnection.h"
#include "game/menus/LoadingSceneView.h"
#include "game/menus/LoginView.h"
#include "game/menus/MainUI.h"
#include "game/menus/MultiplayerView.h"
#include "game/menus/PlayerDataView.h"
#include "game/menus/SettingView.h"
#include "game/menus/ShopMgr.h"
#include "game/menus/ShopView.h"
#include "game/menus/SingleplayerView.h"
#include "game/menus/TaskView.h"
#include "game/menus/WeaponView.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// The three shapes of screen that the menus are laid out for.
struct Shape {
    const char* name;
    PixelSize size;
};
// The name becomes the end of the test's name, so it has to be unique here and made of letters,
// digits or underscores.
constexpr Shape kShapes[] = {{"FourByThree", {1024, 768}}, {"Wide", {1280, 720}}, {"Long", {1600, 720}}};

/// A view, opened over the main screen as the menu opens it.
struct Screen {
    // Comes before the shape's name in the test's name: "Shop" and "Wide" give "ShopWide".
    const char* name;
    PlatformType platform;
    // Runs once for every language that a test goes through, each time on a fresh scene, so it
    // must not count on what an earlier run left open.
    std::function<void()> open;
    /// None for the platform's usual store.
    StoreType store = StoreType::None;
};

// A free function, because the fixtures need the options for their base class, before they have
// any members of their own.
Engine::Options optionsFor(PixelSize size) {
    Engine::Options options;
    options.window.size = size;
    return options;
}

class MenuLayoutTest : public EngineTest, public testing::WithParamInterface<std::tuple<Screen, Shape>> {
protected:
    // The engine gets the window size of the case's shape at once, so the canvas has its final
    // size before any view is made.
    MenuLayoutTest() : EngineTest(optionsFor(std::get<Shape>(GetParam()).size)) {
        BuildSettings build;
        build.platform = std::get<Screen>(GetParam()).platform;
        // A case that names a store keeps it, as "MainAndroid" does with StoreType::Android. With
        // None the platform decides: "Shop" on Mobile gets GooglePlay, "Tasks" on PC gets Steam.
        const StoreType usual = build.platform == PlatformType::PC ? StoreType::Steam : StoreType::GooglePlay;
        build.store =
            std::get<Screen>(GetParam()).store == StoreType::None ? usual : std::get<Screen>(GetParam()).store;
        Main::configure(build);
        // The manager lives for the whole program: nothing that earlier cases earned is pending here.
        PlayerDataMgr& data = PlayerDataMgr::getInstance();
        // The reset has to come before the loads and setUserInfo, as it would wipe whatever they
        // put into the manager.
        data = {};
        data.loadSettingData();
        // These tables are loaded by hand, since the tests build the menu straight from its
        // prefabs and load no scene that could do it for them.
        BasisXmlMgr::getInstance().loadTipLoadingData();
        SceneMgr::getInstance().loadScenesData();
        ShopMgr::getInstance().loadShopData();
        // A long name, and amounts of many digits, are what crowd a bar.
        data.setUserInfo("device", "Wolfgang Amadeus", 12, 90000, 1234567, 7654321, "11|6|9|8", "1");
        data.loadPlayerData();
    }

    /// Everything of a canvas that can be hit or read, with its rectangle on the screen.
    struct Piece {
        // Borrowed from the scene: a list of pieces is of no use after the next openIn, which
        // clears that scene.
        const SceneObject* object;
        Rect rect;
    };
    /// Whether a part of a scrolling list lies outside the part that its list shows.
    static bool scrolledAway(const SceneObject& node, Vec2 middle) {
        // Starts at the parent, so a list's own clipping group does not hide the list itself, and
        // goes up through every ancestor, as lists can be nested.
        for (const SceneObject* above = node.parent(); above; above = above->parent()) {
            const auto* group = above->get<ui::Group>();
            // The middle decides: a row of which more than half shows still counts and is measured
            // in full, while one whose middle is outside the clipping area is left out.
            if (group && group->clips && !ui::Placement::of(*above).screenRect().contains(middle)) return true;
        }
        return false;
    }
    static Vec2 middleOf(const Rect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

    // Walks every root of the world and keeps the active nodes under a canvas. The order is that
    // of the walk, and a button and the label inside it are two separate pieces.
    std::vector<Piece> pieces() const {
        // The rectangles are read from the placements below, so the layout has to be brought up to
        // date first.
        ui::arrangeAll();
        std::vector<Piece> found;
        for (SceneObject* root : World::roots()) {
            root->visit(
                [&found](SceneObject& node) {
                    const auto* text = node.get<ui::Text>();
                    // An empty text shows nothing and may have any size, so it is left out, unless
                    // the same node is also a control.
                    const bool shown = node.get<ui::Control>() || (text && !text->text.empty());
                    if (!shown || !node.getInParents<ui::Canvas>()) return;
                    const Rect rect = ui::Placement::of(node).screenRect();
                    if (!scrolledAway(node, middleOf(rect))) found.push_back({&node, rect});
                },
                Inactive::Skip);
        }
        return found;
    }

    /// The main screen in that language, with the view of the case opened over it.
    void openIn(std::string_view language) {
        // The language is set before the scene is built, so that the new scene takes its texts in
        // it.
        LocalizationText::SetLanguage(language);
        // The scene of the language before has to go, or pieces() would find both menus and report
        // them as overlapping.
        World::clearScene();
        SceneObject& root = instantiate("UI/UIRoot");
        root.setName("UIRoot");
        instantiate("Prefab/UI/MainUI/MainUI", &root.child("Canvas/Game"));
        // Many of the openers go through MainUI::instance, so the main screen has to stand before
        // they run. The frame after the opener lets the view settle before it is measured.
        step();
        std::get<Screen>(GetParam()).open();
        step();
    }

    /// `fewest`: how many pieces the screen shows at least.
    void expectLaidOut(const std::string& language, std::size_t fewest = 9) {
        const PixelSize screen = std::get<Shape>(GetParam()).size;
        // Half a pixel for rounding.
        const Rect whole{-0.5f, -0.5f, screen.width + 1.f, screen.height + 1.f};
        const std::vector<Piece> found = pieces();
        // Two texts of which neither holds the other never share a pixel.
        for (std::size_t a = 0; a < found.size(); ++a) {
            // Starting after `a` compares each pair once and no piece with itself.
            for (std::size_t b = a + 1; b < found.size(); ++b) {
                const Piece& one = found[a];
                const Piece& other = found[b];
                if (!one.object->get<ui::Text>() || !other.object->get<ui::Text>()) continue;
                // A text inside another one shares its area by design, so such a pair is passed
                // over.
                if (one.object->isWithin(*other.object) || other.object->isWithin(*one.object)) continue;
                // The shared width is the smaller right edge less the larger left edge. Texts from
                // 100 to 150 and from 140 to 200 share 150 - 140 = 10; with a gap between them the
                // result is negative.
                const float across = std::min(one.rect.x + one.rect.width, other.rect.x + other.rect.width) -
                                     std::max(one.rect.x, other.rect.x);
                const float down = std::min(one.rect.y + one.rect.height, other.rect.y + other.rect.height) -
                                   std::max(one.rect.y, other.rect.y);
                // Both directions must share more than a pixel: texts one above the other share
                // width but no height, and boxes that merely touch may meet by a rounding error.
                EXPECT_FALSE(across > 1 && down > 1)
                    << language << " " << one.object->path() << " overlaps " << other.object->path();
            }
        }
        // Without a lower limit, a view that failed to open would leave nothing to check and pass.
        EXPECT_GE(found.size(), fewest) << language << ": the screen shows nearly nothing";
        for (const Piece& piece : found) {
            const std::string where = language + " " + piece.object->path();
            // For an upright rectangle the top left and bottom right corners are enough: if both
            // are inside, so is the rest.
            EXPECT_TRUE(whole.contains({piece.rect.x, piece.rect.y}) &&
                        whole.contains({piece.rect.x + piece.rect.width, piece.rect.y + piece.rect.height}))
                << where << " leaves the screen";
            if (const auto* text = piece.object->get<ui::Text>()) {
                EXPECT_TRUE(piece.rect.width >= 1 && piece.rect.height >= 1) << where << " has no room: " << text->text;
                // The text is laid out again in its placement's own area and not in the screen
                // rectangle, which the canvas may have scaled.
                const ui::Placement placement = ui::Placement::of(*piece.object);
                EXPECT_FALSE(text->layout(placement.area.size()).cutShort) << where << " is cut: " << text->text;
            }
            // Controls that are switched off take no clicks, so it does not matter what lies over
            // them.
            if (piece.object->get<ui::Control>() && piece.object->get<ui::Control>()->interactable) {
                // Asks what a click on the middle of the control would reach; null means that
                // nothing there takes it. If that is a node named "Mask", the control is excused
                // only when it lies outside the mask's parent, so a dialog's own buttons still
                // have to be reachable.
                const SceneObject* hit = ui::objectAt(middleOf(piece.rect));
                // A dialog's mask covers what lies behind it on purpose.
                const bool modal = hit && hit->name() == "Mask" && !piece.object->isWithin(*hit->parent());
                // The hit may land on the control, on a part of it such as its label, or on an
                // object that contains it. A hit on an unrelated object means that the control is
                // covered.
                EXPECT_TRUE(modal || (hit && (hit == piece.object || hit->isWithin(*piece.object) ||
                                              piece.object->isWithin(*hit))))
                    << where << " is covered by " << (hit ? hit->path() : "nothing");
            }
        }
    }
};

// All languages run within one case, each on a newly built scene, so the language in the message
// tells which one failed.
TEST_P(MenuLayoutTest, NothingIsCutCoveredOrOffTheScreenInAnyLanguage) {
    for (std::string_view language : kLanguageNames) {
        openIn(language);
        expectLaidOut(std::string(language));
    }
}

void enter(BaseView& view, bool hideExp) {
    MainUI::instance->showEnterView(view, hideExp);
}

/// The online lobby as it is once the lobby of the room service has been joined, with the made-up rooms listed.
void enterLobby(int tab) {
    MultiplayerView& lobby = MultiplayerView::getInstance();
    enter(lobby, true);
    // The box is closed and the joined flag set by hand, because nothing here waits for the room
    // service to answer.
    LoadingBox::getInstance().Close();
    qx_MPConnection::JoinedLobbySuccess = true;
    lobby.showTabView(tab);
    lobby.showMatchList(true);
}

/// The ranking as the server sends it: long names and figures of many digits.
void enterRanking(void (PlayerDataView::*order)()) {
    std::vector<RankingVo> rows;
    // Even rows get the name of wide letters and odd rows the ordinary long one, so both stand in
    // the same columns.
    for (int row = 0; row < 12; ++row) {
        rows.push_back({.name = row % 2 ? "Wolfgang Amadeus" : "WWWWWWWWWWWWWWWW",
                        .exp = 900000,
                        .gold = 9999999,
                        .language = "ChineseSimplified",
                        .kills = 999999,
                        .deaths = 7,
                        .wins = 99999,
                        .matches = 999999,
                        .winRate = 100,
                        .kdRate = 142857.14f});
    }
    // The rows are in place before the ranking is shown, and the handler for the order runs last,
    // as a click on the open view would.
    PlayerDataMgr::getInstance().rankingList = rows;
    PlayerDataView& view = PlayerDataView::getInstance();
    enter(view, false);
    view.ShowView(PlayerDataView::kRanking);
    (view.*order)();
}

// Every entry runs on each of kShapes, so a view added here is covered by all the tests of
// MenuLayoutTest at once. The openers are only stored here and run later, when the engine and the
// main screen exist.
const Screen kScreens[] = {
    {"MainPhone", PlatformType::Mobile, [] { MainUI::instance->showViewInfo(); }},
    {"MainDesktop", PlatformType::PC, [] { MainUI::instance->showViewInfo(); }},
    {"MainAndroid", PlatformType::Mobile, [] { MainUI::instance->showViewInfo(); }, StoreType::Android},
    {"Offline", PlatformType::Mobile,
     [] {
         // Set before the main screen is refreshed, which is when it can take effect. The
         // fixture's reset of the manager clears it again for the next case.
         PlayerDataMgr::getInstance().offlineMode = true;
         MainUI::instance->showViewInfo();
     }},
    {"Login", PlatformType::Mobile, [] { LoginView::getInstance().Open(); }},
    {"LoginAccount", PlatformType::Mobile,
     [] {
         LoginView::getInstance().Open();
         LoginView::getInstance().showView(LoginView::kAccount);
     }},
    {"Register", PlatformType::Mobile,
     [] {
         LoginView::getInstance().Open();
         LoginView::getInstance().showView(LoginView::kRegister);
     }},
    {"Singleplayer", PlatformType::Mobile, [] { enter(SingleplayerView::getInstance(), true); }},
    {"Zombie", PlatformType::PC,
     [] {
         // The mode is chosen first, so that the view opens for it.
         BattleMgr::getInstance().selectGameMode = GameModeType::ZombieMode;
         enter(SingleplayerView::getInstance(), true);
     }},
    {"Shop", PlatformType::Mobile, [] { enter(ShopView::getInstance(), true); }},
    {"ShopBanknotes", PlatformType::Mobile,
     [] {
         enter(ShopView::getInstance(), true);
         ShopView::getInstance().showTabView(1);
     }},
    {"Armoury", PlatformType::Mobile, [] { enter(WeaponView::getInstance(), true); }},
    {"ArmouryDesktop", PlatformType::PC, [] { enter(WeaponView::getInstance(), true); }},
    {"Customization", PlatformType::Mobile,
     [] {
         WeaponView& armoury = WeaponView::getInstance();
         enter(armoury, true);
         armoury.showOrHideCustomize(true, false);
     }},
    {"Profile", PlatformType::Mobile,
     [] {
         enter(PlayerDataView::getInstance(), false);
         PlayerDataView::getInstance().ShowView(PlayerDataView::kProfile);
     }},
    {"Ranking", PlatformType::Mobile,
     [] {
         // Puts in no rows, unlike the cases below that go through enterRanking, so this one
         // covers the ranking without a filled list.
         enter(PlayerDataView::getInstance(), false);
         PlayerDataView::getInstance().ShowView(PlayerDataView::kRanking);
     }},
    {"RankingByKills", PlatformType::Mobile, [] { enterRanking(&PlayerDataView::onClickKills); }},
    {"RankingByWinRate", PlatformType::PC, [] { enterRanking(&PlayerDataView::onClickWinRate); }},
    {"RankingByKD", PlatformType::Mobile, [] { enterRanking(&PlayerDataView::onClickKD); }},
    {"Tasks", PlatformType::PC, [] { enter(TaskView::getInstance(), false); }},
    {"TasksPhone", PlatformType::Mobile, [] { enter(TaskView::getInstance(), false); }},
    {"SettingsPhone", PlatformType::Mobile, [] { enter(SettingView::getInstance(), true); }},
    {"SettingsDesktop", PlatformType::PC, [] { enter(SettingView::getInstance(), true); }},
    {"Developer", PlatformType::PC,
     [] {
         enter(SettingView::getInstance(), true);
         SettingView::getInstance().onDeveloperClick();
     }},
    {"LobbyQuickPlay", PlatformType::Mobile, [] { enterLobby(MultiplayerView::kQuickPlayTab); }},
    {"LobbyRooms", PlatformType::Mobile, [] { enterLobby(MultiplayerView::kJoinTab); }},
    {"LobbyNewRoom", PlatformType::PC, [] { enterLobby(MultiplayerView::kCreateTab); }},
};

/// A tab view that draws a panel keeps its buttons and texts on it: none hangs over the panel's edge.
TEST_P(MenuLayoutTest, ATabViewKeepsWhatItShowsOnItsPanel) {
    // One language is enough here, as the test is about where the pieces stand and not about the
    // length of their words.
    openIn("en");
    const BaseView* view = MainUI::instance->currTabView();
    const SceneObject* panel = view ? view->object().find("Panel") : nullptr;
    // Cases without a current tab view, or whose view has no child named "Panel", have no edge to
    // measure against and are skipped, not failed.
    if (!panel) GTEST_SKIP() << "no tab view with a panel";
    const std::vector<Piece> found = pieces();
    ui::arrangeAll();
    const Rect edge = ui::Placement::of(*panel).screenRect();
    // Half a pixel for rounding.
    const Rect within{edge.x - 0.5f, edge.y - 0.5f, edge.width + 1, edge.height + 1};
    int checked = 0;
    for (const Piece& piece : found) {
        // Only pieces of this view that are not children of the panel are checked: these are
        // placed beside it in the tree and merely drawn over it. The main screen's own bars are
        // outside the view and do not count.
        if (!piece.object->isWithin(view->object()) || piece.object->isWithin(*panel)) continue;
        ++checked;
        EXPECT_TRUE(within.contains({piece.rect.x, piece.rect.y}) &&
                    within.contains({piece.rect.x + piece.rect.width, piece.rect.y + piece.rect.height}))
            << piece.object->path() << " hangs over the panel's edge";
    }
    // Guards against a changed tree in which the loop would match nothing and the test would pass
    // unseen.
    EXPECT_GT(checked, 0);
}

/// The profile's statistics have short values, and leave their names the rest of the row: a name is shown whole on
/// one line, at nearly its full size, in every language. The columns stand in the middle of the panel.
using ProfileLayoutTest = MenuLayoutTest;

TEST_P(ProfileLayoutTest, EveryStatisticsNameReadsOnOneLineAtNearlyFullSize) {
    for (std::string_view language : kLanguageNames) {
        openIn(language);
        ui::arrangeAll();
        int names = 0;
        for (SceneObject* row : PlayerDataView::getInstance().object().child("TabPlayerData").children()) {
            const SceneObject* name = row->find("Name");
            // Children without a "Name" are not statistics and are passed over; the count below
            // makes sure that enough real rows remain.
            if (!name) continue;
            ++names;
            const ui::Text& text = name->require<ui::Text>();
            const ui::TextLayout laid = text.layout(ui::Placement::of(*name).area.size());
            // Each letter's pen height is compared with the first one's, so a single wrapped
            // letter is enough to fail. With no letters the check passes without reading the
            // first.
            const bool oneLine = std::ranges::all_of(laid.letters, [&](const ui::TextLayout::Letter& letter) {
                return letter.pen.y == laid.letters.front().pen.y;
            });
            EXPECT_TRUE(oneLine) << language << " " << row->name() << ": " << text.text;
            // The layout may shrink a text to fit. A text set at 20 has to come out at 16 or more.
            EXPECT_GE(laid.fontSize, text.fontSize * 0.8f) << language << " " << row->name() << ": " << text.text;
        }
        EXPECT_GT(names, 20) << language;
    }
    // A wide screen leaves as much room on either side of the columns.
    const Rect panel = ui::Placement::of(PlayerDataView::getInstance().object().child("Panel")).screenRect();
    // Both start at the opposite edge of the panel, so the first row replaces them and the loop
    // ends with the outer edges of all rows.
    float left = panel.x + panel.width, right = panel.x;
    for (SceneObject* row : PlayerDataView::getInstance().object().child("TabPlayerData").children()) {
        const Rect rect = ui::Placement::of(*row).screenRect();
        left = std::min(left, rect.x);
        right = std::max(right, rect.x + rect.width);
    }
    // Compares the two margins: with a panel from 100 to 1180 and rows from 140 to 1140, both are
    // 40. The scene measured is that of the last language above.
    EXPECT_NEAR(left - panel.x, panel.x + panel.width - right, 2);
}

/// A taller screen shares the height it adds evenly above the columns and below them, down to the ranking button;
/// a wide screen shows them as it always has, under the panel's top.
TEST_P(ProfileLayoutTest, ATallerScreenAddsAsMuchRoomAboveTheColumnsAsBelow) {
    openIn("en");
    ui::arrangeAll();
    const SceneObject& view = PlayerDataView::getInstance().object();
    const Rect panel = ui::Placement::of(view.child("Panel")).screenRect();
    const Rect button = ui::Placement::of(view.child("BtnRanking")).screenRect();
    // Start values turned round once more: top begins at the button and bottom at the panel's top,
    // so any row between them replaces both.
    float top = button.y, bottom = panel.y;
    for (SceneObject* row : view.child("TabPlayerData").children()) {
        const Rect rect = ui::Placement::of(*row).screenRect();
        top = std::min(top, rect.y);
        bottom = std::max(bottom, rect.y + rect.height);
    }
    const float above = top - panel.y;
    const float below = button.y - bottom;
    // In canvas units: the canvas is 720 high on a wide screen, and 960 on a 4:3 one.
    const PixelSize screen = std::get<Shape>(GetParam()).size;
    // Pixels for each canvas unit. 1024x768 gives min(0.8, 1.07) = 0.8 and a height of 768 / 0.8 =
    // 960 units; 1280x720 and 1600x720 both give 1 and 720 units.
    const float unit = std::min(screen.width / 1280.f, screen.height / 720.f);
    // True for the two wide shapes only; the spare unit allows for rounding in the division.
    if (screen.height / unit < 721) {
        EXPECT_NEAR(above / unit, 20, 2);
    }
    // An even share leaves the difference between the gaps unchanged. With 20 above, a wide screen
    // has 64 below; 240 units more, split in halves, make 140 and 184, which are still 44 apart.
    EXPECT_NEAR((below - above) / unit, 44, 2) << above / unit << " above, " << below / unit << " below";
}

// The alias is the same class as MenuLayoutTest, but GoogleTest registers tests by the name of the
// suite. The profile's tests therefore run with this one screen only, and not with the list in
// kScreens.
INSTANTIATE_TEST_SUITE_P(Menus, ProfileLayoutTest,
                         testing::Combine(testing::Values(Screen{"Profile", PlatformType::Mobile,
                                                                 [] {
                                                                     enter(PlayerDataView::getInstance(), false);
                                                                     PlayerDataView::getInstance().ShowView(
                                                                         PlayerDataView::kProfile);
                                                                 }}),
                                          testing::ValuesIn(kShapes)),
                         [](const auto& info) { return std::string(std::get<Shape>(info.param).name); });

INSTANTIATE_TEST_SUITE_P(Menus, MenuLayoutTest,
                         testing::Combine(testing::ValuesIn(kScreens), testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                             // GoogleTest needs a different name for each case of a suite, so both
                             // parts are joined: "Profile" and "Long" give "ProfileLong".
                             return std::string(std::get<Screen>(info.param).name) + std::get<Shape>(info.param).name;
                         });

/// The new room's form reads as one column: its text boxes have the same edges and height as the fields of its
/// drop-downs, and stand in the middle of their rows.
using NewRoomLayoutTest = MenuLayoutTest;

TEST_P(NewRoomLayoutTest, ItsTextBoxesLineUpWithTheFieldsOfItsDropDowns) {
    openIn("en");
    ui::arrangeAll();
    const SceneObject& form = MultiplayerView::getInstance().object().child("CreateMatchPanel");
    const auto rectOf = [&form](std::string_view path) { return ui::Placement::of(form.child(path)).screenRect(); };
    // The map's drop-down is the reference; the other drop-downs and the text boxes are all
    // compared with it, to half a pixel.
    const Rect field = rectOf("CbMatchMap/Field");
    for (const char* path : {"CbMatchMode/Field", "CbMaxPlayers/Field"}) {
        EXPECT_NEAR(rectOf(path).x, field.x, 0.5f) << path;
        EXPECT_NEAR(rectOf(path).width, field.width, 0.5f) << path;
    }
    const struct {
        const char* input;
        const char* row;
    } boxes[] = {{"InputMatchName", "RowMatchName"}, {"InputPassward", "RowPassward"}};
    for (const auto& [input, row] : boxes) {
        const Rect box = rectOf(input);
        EXPECT_NEAR(box.x, field.x, 0.5f) << input << " starts elsewhere than the drop-downs";
        // The right edge is compared rather than the width, so that the message tells which end is
        // off.
        EXPECT_NEAR(box.x + box.width, field.x + field.width, 0.5f) << input << " ends elsewhere than the drop-downs";
        EXPECT_NEAR(box.height, field.height, 0.5f) << input;
        EXPECT_NEAR(box.center().y, rectOf(row).center().y, 0.5f) << input << " is off the middle of its row";
    }
}

// With a single screen the shape's name alone tells the cases apart.
INSTANTIATE_TEST_SUITE_P(Menus, NewRoomLayoutTest,
                         testing::Combine(testing::Values(Screen{"LobbyNewRoom", PlatformType::PC,
                                                                 [] { enterLobby(MultiplayerView::kCreateTab); }}),
                                          testing::ValuesIn(kShapes)),
                         [](const auto& info) { return std::string(std::get<Shape>(info.param).name); });

/// Every loading tip reads whole on the loading screen, in every language and on every shape of screen.
using LoadingTipTest = MenuLayoutTest;

TEST_P(LoadingTipTest, EveryTipFitsInEveryLanguage) {
    const auto& tips = BasisXmlMgr::getInstance().tipLoadingList;
    // Stops the test here, since the loop over an empty list would check nothing and pass.
    ASSERT_FALSE(tips.empty());
    for (std::string_view language : kLanguageNames) {
        openIn(language);
        // The screen covers the whole menu, which goes with the scene that it covers.
        MainUI::instance->object().setActive(false);
        // Fetched again for each language, because openIn has cleared the scene that the last one
        // was opened in.
        LoadingSceneView& loading = LoadingSceneView::getInstance();
        loading.Open();
        loading.setScenePo(SceneMgr::getInstance().getSceneList().front());
        loading.showViewInfo(true);
        // The same text object is filled with one tip after another, so the screen is opened once
        // for each language and not once for each tip.
        auto& text = loading.object().require<ui::Text>("loadingBg/TxtTips");
        for (const TipLoadingPo& each : tips) {
            const std::string key = "Tips_" + std::to_string(each.id);
            text.text = LocalizationText::GetText(key);
            // A text equal to its key, such as "Tips_3" for the tip with id 3, counts as missing
            // in that language.
            EXPECT_NE(text.text, key) << language << ": a tip without a text";
            // With the menu switched off, the loading screen has few pieces of its own, so a
            // single one is enough in place of the usual 9.
            expectLaidOut(std::string(language) + " " + key, 1);
        }
    }
}

// The opener does nothing, as the test opens the loading screen itself after hiding the menu.
INSTANTIATE_TEST_SUITE_P(Menus, LoadingTipTest,
                         testing::Combine(testing::Values(Screen{"Loading", PlatformType::Mobile, [] {}}),
                                          testing::ValuesIn(kShapes)),
                         [](const auto& info) { return std::string(std::get<Shape>(info.param).name); });

/// A window's title keeps nearly its full size in every language, however long the words of one are.
class WindowTitleTest : public EngineTest, public testing::WithParamInterface<const char*> {};

TEST_P(WindowTitleTest, ReadsAtNearlyFullSizeInEveryLanguage) {
    // The window is made once and kept for all languages, so nothing is built anew when the
    // language changes.
    SceneObject& window = instantiate(GetParam(), &UIMgr::getUICanvasByLayer(UILayerType::Game));
    for (std::string_view language : kLanguageNames) {
        LocalizationText::SetLanguage(language);
        // The labels of a window that is already open have to be told to fetch their texts again;
        // without this every round would measure the first language.
        for (LocalizationLabel* label : window.getAllInChildren<LocalizationLabel>()) label->setText();
        ui::arrangeAll();
        const SceneObject& title = window.child("BG/TxtTitle");
        const ui::Text& text = title.require<ui::Text>();
        const ui::TextLayout laid = text.layout(ui::Placement::of(title).area.size());
        EXPECT_GE(laid.fontSize, text.fontSize * 0.8f) << language << ": " << text.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Menus, WindowTitleTest,
                         testing::Values("Prefab/UI/PopupTips/PopupPrivacyView", "Prefab/UI/LoginView/LoginView"),
                         [](const auto& info) {
                             // Keeps what follows the last slash, as a test's name may not contain
                             // one: "Prefab/UI/LoginView/LoginView" becomes "LoginView".
                             return std::string(info.param).substr(std::string(info.param).rfind('/') + 1);
                         });

/// Each panel of the sign-in box stands in the middle of the room between the title bar and the message line, and
/// the box leaves no spare room under it.
class LoginLayout : public EngineTest {
protected:
    // On this screen a canvas unit is one pixel, so the limits below can be read as either.
    LoginLayout() : EngineTest(optionsFor({1280, 720})) {}
};

TEST_F(LoginLayout, EachPanelStandsInTheMiddleOfTheBox) {
    SceneObject& view = instantiate("Prefab/UI/LoginView/LoginView", &UIMgr::getUICanvasByLayer(UILayerType::Game));
    const auto rectOf = [](const SceneObject& object) { return ui::Placement::of(object).screenRect(); };
    for (const char* name : {"LoginSelect", "LoginAccount", "RegisterAccount"}) {
        // Shows one panel and hides the other two, whichever was left open by the round before.
        for (const char* other : {"LoginSelect", "LoginAccount", "RegisterAccount"}) {
            view.child(other).setActive(std::string_view(name) == other);
        }
        ui::arrangeAll();
        const Rect titleBar = rectOf(view.child("BG/TitleBar"));
        const Rect message = rectOf(view.child("BG/MsgTips"));
        // The start values lie at the far ends, the message line for top and the screen's top for
        // bottom, so the panel's controls replace them.
        float top = message.y, bottom = 0;
        for (const SceneObject* control : view.child(name).children()) {
            top = std::min(top, rectOf(*control).y);
            bottom = std::max(bottom, rectOf(*control).y + rectOf(*control).height);
        }
        const float above = top - (titleBar.y + titleBar.height);
        const float below = message.y - bottom;
        // The smaller gap must be at least 24, and the two may differ by 12 at most: 30 above and
        // 40 below passes, 30 and 50 does not.
        EXPECT_GE(std::min(above, below), 24) << name;
        EXPECT_NEAR(above, below, 12) << name;
    }
}

}  // namespace
}  // namespace qv
