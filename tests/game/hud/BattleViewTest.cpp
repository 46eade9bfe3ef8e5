#include "game/hud/BattleView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/device/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/ui/Box.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/data/PlayerDataVo.h"
#include "game/foundation/data/SettingVo.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/hud/GameStatBar.h"
#include "game/hud/GeneralOperationBar.h"
#include "game/hud/KillerInfoView.h"
#include "game/hud/WeaponPickupView.h"
#include "game/match/qx_DMDemoScoreBoard.h"
#include "game/match/qx_MPClock.h"
#include "game/match/qx_MPDemoChat.h"
#include "game/match/qx_MPMaster.h"
#include "game/menus/LoadingSceneView.h"
#include "game/player/qx_KorvexMobileDemo.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_TimeUtility.h"
#include "kit/input/TouchLookPad.h"
#include "kit/input/TouchStick.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

class BattleViewTest : public EngineTest {
protected:
    void SetUp() override {
        // The settings last for the whole run: an earlier test may have chosen a controller type.
        Device::settings().erase("ControllerType");
        PlayerDataMgr::getInstance().playerDataVo = std::make_unique<PlayerDataVo>();
        PlayerDataMgr::getInstance().playerDataVo->name = "Me";
        qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
        view = &BattleView::getInstance();
        view->Open();
        step();
    }

    void kill(const std::string& killer, const std::string& victim, bool myteamKill, bool headshot = false) {
        const KillInfoVo info{killer, victim, "", headshot, myteamKill};
        MessagerMgr::getInstance().sendMessage(nullptr, MsgType::ADD_KILL_INFO_LIST, info);
    }

    std::vector<std::string> feedLines() const {
        std::vector<std::string> lines;
        for (const SceneObject* item : view->killInfoView->children()) {
            lines.push_back(item->require<ui::Text>("TxtInfo").text);
        }
        return lines;
    }

    void press(Key key) {
        Input::post(KeyEvent{key, true});
        step();
        Input::post(KeyEvent{key, false});
        step();
    }

    /// A battle scene whose touch controls these are.
    SceneObject& touchControls(const std::string& description) {
        SceneObject& battle = SceneObject::create("Battle");
        battle.setActive(false);
        SceneController::instance = &battle.add<SceneController>();
        SceneObject& touch = build(description);
        SceneController::instance->uiRootMobile = &touch;
        return touch;
    }

    BattleView* view = nullptr;
};

TEST_F(BattleViewTest, TheFeedTintsEachSideAndShowsNamesAsTheyAre) {
    const struct {
        const char* killer;
        const char* victim;
        bool myteamKill;
        const char* line;
    } cases[] = {
        {"Me", "Bot", true, "<color='#00FF2C'>Me</color>             <color='#ff0000'>Bot</color>"},
        {"Mate", "Bot", true, "<color='#7db7d5'>Mate</color>             <color='#ff0000'>Bot</color>"},
        {"Bot", "Me", false, "<color='#ff0000'>Bot</color>             <color='#00FF2C'>Me</color>"},
        {"Bot", "Mate", false, "<color='#ff0000'>Bot</color>             <color='#7db7d5'>Mate</color>"},
    };
    for (const auto& c : cases) {
        kill(c.killer, c.victim, c.myteamKill);
        EXPECT_EQ(feedLines().back(), c.line);
    }

    kill("<color=#ff0000>X", "Bot", false, true);
    const std::string line = feedLines().back();
    EXPECT_EQ(line.find("<color=#ff0000>X"), std::string::npos) << "a name's tags are drawn as written";
    EXPECT_NE(line.find(std::string(17, ' ')), std::string::npos);
}

/// Long names, as the bots have in some languages, shrink the line to its row, and the weapon stays between them.
TEST_F(BattleViewTest, AFeedLineOfLongNamesFitsItsRowWithTheWeaponBetweenTheNames) {
    const struct {
        std::string killer, victim;
        bool headshot;
    } cases[] = {
        {"CPU3", "Me", false},
        {"電腦玩家10", "電腦玩家11", true},
        {"Sharpshooter", "電腦玩家11", false},
    };
    const auto letters = [](const std::string& text) {
        return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
    };
    for (const auto& c : cases) {
        kill(c.killer, c.victim, false, c.headshot);
        const SceneObject& item = *view->killInfoView->children().back();
        const auto& line = item.require<ui::Text>("TxtInfo");
        const ui::Box& room = line.object().require<ui::Box>();
        const ui::TextLayout layout = ui::TextLayout::of(line.text, line, room.actualSize());
        EXPECT_FALSE(layout.cutShort);
        EXPECT_LE(layout.size.x, room.actualSize().x + 0.5f) << c.killer;

        // From the row's middle, as the icon is placed: the line's box starts its left margin past the row's left.
        const float left = -item.require<ui::Box>().size.x / 2 + room.margin.x;
        const std::size_t gap = c.headshot ? 17 : 13;
        const std::size_t killer = letters(c.killer);
        ASSERT_EQ(layout.letters.size(), killer + gap + letters(c.victim));
        const float killerEnd = left + layout.letters[killer].pen.x;
        const float victimStart = left + layout.letters[killer + gap].pen.x;
        const SceneObject& weapon = item.child("ImgWeapon");
        const float half = weapon.require<ui::Box>().size.x / 2;
        EXPECT_GE(weapon.localPosition().x - half, killerEnd) << c.killer;
        EXPECT_LE(weapon.localPosition().x + half, victimStart) << c.killer;
    }
}

TEST_F(BattleViewTest, TheFeedKeepsFourLeavesOutSuicidesAndEmptiesFromTheTop) {
    for (const char* victim : {"A", "B", "C", "D", "E"}) kill("Me", victim, true);
    kill("F", "F", false);
    ASSERT_EQ(view->killInfoList.size(), 4u);
    EXPECT_EQ(view->killInfoList.front().deadPlayer, "B");
    EXPECT_EQ(view->killInfoView->children().back()->localPosition(), Vec3(70, -84, 0));

    // The oldest goes within 120 to 180 frames of the last change, and the next one 180 frames later.
    step(119);
    EXPECT_EQ(view->killInfoList.size(), 4u);
    ASSERT_TRUE(stepUntil([&] { return view->killInfoList.size() == 3; }, 61.f / 60));
    const std::int64_t firstLeft = Time::frame();
    ASSERT_TRUE(stepUntil([&] { return view->killInfoList.size() == 2; }, 4));
    EXPECT_EQ(Time::frame() - firstLeft, 180);
}

TEST_F(BattleViewTest, ChatLinesOfOthersAreNeverReadAsTags) {
    MessagerMgr::getInstance().sendMessage(nullptr, MsgType::REF_CHAT_MESSAGES, std::string("7"),
                                           std::string("<color=#ff0000>hi</color>"));
    const std::string& text = view->txtMsg->text;
    EXPECT_TRUE(view->chatView->activeSelf());
    EXPECT_EQ(text.find("<color=#ff0000>hi"), std::string::npos);
    EXPECT_NE(text.find("hi"), std::string::npos);
}

/// The brightest ground that the maps show under the battle's panels.
constexpr struct {
    const char* name;
    Color ground;
} kBrightGrounds[] = {{"sunlit grass", Color::hex(0xa0c83c)},
                      {"desert sand", Color::hex(0xe1cda5)},
                      {"pale concrete", Color::hex(0xc8d7e6)}};

/// WCAG's contrast ratio of two opaque colours.
double contrast(Color a, Color b) {
    const auto luminance = [](Color c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double one = luminance(a), other = luminance(b);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

/// The panel's shade fades to the right; where the lines can reach it still keeps every colour of the chat readable
/// over the brightest ground of the maps.
TEST_F(BattleViewTest, ChatLinesReadOverBrightGroundWhereverTheyReach) {
    MessagerMgr::getInstance().sendMessage(nullptr, MsgType::REF_CHAT_MESSAGES, std::string("4"),
                                           std::string("[Ann] going left, cover me"));
    ui::arrangeAll();
    const auto& shade = view->chatView->require<ui::Image>();
    const Rect panel = ui::Placement::of(*view->chatView).screenRect();
    const Rect lines = ui::Placement::of(view->txtMsg->object()).screenRect();
    ASSERT_GT(panel.width, 0);
    const float reach = shade.sideways ? (lines.x + lines.width - panel.x) / panel.width
                                       : (panel.y + panel.height - lines.y) / panel.height;
    const auto blend = [](float from, float to, float share) { return from + (to - from) * share; };
    const Color weakest = shade.color * Color{blend(1, shade.fade.r, reach), blend(1, shade.fade.g, reach),
                                              blend(1, shade.fade.b, reach), blend(1, shade.fade.a, reach)};
    for (const auto& [name, ground] : kBrightGrounds) {
        const Color seen{blend(ground.r, weakest.r, weakest.a), blend(ground.g, weakest.g, weakest.a),
                         blend(ground.b, weakest.b, weakest.a)};
        EXPECT_GE(contrast(view->txtMsg->color, seen), 4.5) << "others' lines over " << name;
        EXPECT_GE(contrast(BattleView::kOwnLineColor, seen), 4.5) << "one's own lines over " << name;
    }
}

/// The slot of the weapon in hand is marked with the accent, and its name and key still read over the brightest ground
/// of the maps, where its highlight is all that lies under them.
TEST_F(BattleViewTest, TheCurrentWeaponsSlotReadsOverBrightGround) {
    SceneObject& slot = view->weaponView->child("WeaponItem1");
    const Color shade = slot.child("WeaponBg").require<ui::Image>().color;
    for (const auto& [name, ground] : kBrightGrounds) {
        const auto blend = [&](float from, float to) { return from + (to - from) * shade.a; };
        const Color seen{blend(ground.r, shade.r), blend(ground.g, shade.g), blend(ground.b, shade.b)};
        for (const char* part : {"TxtWeaponName", "TxtKey"}) {
            EXPECT_GE(contrast(slot.child(part).require<ui::Text>().color, seen), 4.5) << part << " over " << name;
        }
    }
}

/// Nothing said shows no panel; a message is kept whole and wrapped by words, and the oldest give way to what fits.
TEST_F(BattleViewTest, TheChatShowsTheNewestWholeMessagesThatFitAndNoEmptyPanel) {
    MessagerMgr& bus = MessagerMgr::getInstance();
    bus.sendMessage(nullptr, MsgType::SHOW_OR_HIDE_BATTLE_VIEW, true);
    EXPECT_FALSE(view->chatView->activeSelf()) << "nothing said yet";
    bus.sendMessage(nullptr, MsgType::REF_CHAT_MESSAGES);
    EXPECT_FALSE(view->chatView->activeSelf()) << "the input opened, with nothing said yet";

    const std::string longLine = "[Ann] hold the gate by the red crane until the others come round from the yard";
    for (const char* word : {"alpha", "bravo", "charlie", "delta", "echo"}) {
        bus.sendMessage(nullptr, MsgType::REF_CHAT_MESSAGES, std::string(), std::string(word));
    }
    bus.sendMessage(nullptr, MsgType::REF_CHAT_MESSAGES, std::string("9"), longLine);
    bus.sendMessage(nullptr, MsgType::REF_CHAT_MESSAGES, std::string(), std::string("foxtrot"));
    ASSERT_TRUE(view->chatView->activeSelf());
    const ui::Text& text = *view->txtMsg;
    EXPECT_NE(text.text.find(longLine + "\nfoxtrot\n"), std::string::npos) << text.text;
    EXPECT_EQ(text.text.find("alpha"), std::string::npos) << "the oldest gives way";
    EXPECT_NE(text.text.find("echo"), std::string::npos);
    const ui::TextLayout layout = ui::TextLayout::of(text.text, text, text.object().require<ui::Box>().actualSize());
    EXPECT_FALSE(layout.cutShort);
    EXPECT_EQ(layout.fontSize, text.fontSize) << "the lines are shown at full size";

    // Idle, the panel goes, and showing the battle view again does not bring it back.
    step(60 * 9);
    EXPECT_FALSE(view->chatView->activeSelf());
    bus.sendMessage(nullptr, MsgType::SHOW_OR_HIDE_BATTLE_VIEW, true);
    EXPECT_FALSE(view->chatView->activeSelf());
}

/// A line said while the HUD is away, under the scope or the option panel, does not bring the chat's panel up over
/// them; the panel comes back with the HUD, as long as the line is new.
TEST_F(BattleViewTest, AChatLineWaitsForTheHudToComeBack) {
    MessagerMgr& bus = MessagerMgr::getInstance();
    bus.sendMessage(nullptr, MsgType::SHOW_OR_HIDE_BATTLE_VIEW, false);
    bus.sendMessage(nullptr, MsgType::REF_CHAT_MESSAGES, std::string("4"), std::string("[Ann] on my way"));
    EXPECT_FALSE(view->chatView->activeSelf());
    bus.sendMessage(nullptr, MsgType::SHOW_OR_HIDE_BATTLE_VIEW, true);
    EXPECT_TRUE(view->chatView->activeSelf());
    EXPECT_NE(view->txtMsg->text.find("on my way"), std::string::npos);
}

/// A phone's lines move up above its keys while the player types; what of the HUD still shows there lies clear of
/// them, and all of it comes back once the keys are gone.
TEST_F(BattleViewTest, APhonesChatLinesAboveItsKeysLieClearOfTheHud) {
    auto& chat = build("{components: [NetworkView: {id: 31}, qx_MPDemoChat]}").require<qx_MPDemoChat>();
    Main::platform = PlatformType::Mobile;
    view->object().destroyNow();
    view = &BattleView::getInstance();
    view->Open();
    MessagerMgr::getInstance().sendMessage(nullptr, MsgType::SHOW_OR_HIDE_BATTLE_VIEW, true);
    MessagerMgr::getInstance().sendMessage(nullptr, MsgType::REF_CHAT_MESSAGES, std::string("4"),
                                           std::string("[Ann] going left, cover me"));
    const auto faded = [](const SceneObject& object) {
        const auto* group = object.get<ui::Group>();
        return group && group->alpha == 0;
    };
    const SceneObject* parts[] = {view->minimap.get(), &view->gameStatBar->object(),
                                  &view->gameStatBar->object().child("BtnOpenStat"),
                                  &view->object().child("Panel/LeftRightView/BtnPause")};
    for (const bool typing : {true, false}) {
        chat.ShowTextInput(typing);
        step();
        ui::arrangeAll();
        ASSERT_EQ(view->chatKeyboard->activeSelf(), typing);
        const Rect lines = ui::Placement::of(*view->chatView).screenRect();
        for (const SceneObject* part : parts) {
            const Vec2 shared = lines.intersection(ui::Placement::of(*part).screenRect()).size();
            if (typing) {
                EXPECT_TRUE(faded(*part) || shared.x <= 0 || shared.y <= 0)
                    << part->name() << " covers the lines by " << shared.x << " x " << shared.y;
            } else {
                EXPECT_FALSE(faded(*part)) << part->name() << " stays away";
            }
        }
    }
}

/// A phone types on the HUD's own keys: a capital starts the line, Shift gives one more, and Send says it. A desktop
/// types into the field, which has the keyboard as soon as the input opens.
TEST_F(BattleViewTest, APhoneTypesOnItsKeysAndSendsWithTheButtonAndADesktopTypesAndSendsWithReturn) {
    auto& chat = build("{components: [NetworkView: {id: 31}, qx_MPDemoChat]}").require<qx_MPDemoChat>();
    for (const PlatformType platform : {PlatformType::Mobile, PlatformType::PC}) {
        Main::platform = platform;
        const bool phone = platform == PlatformType::Mobile;
        view->object().destroyNow();
        view = &BattleView::getInstance();
        view->Open();
        chat.ShowTextInput(true);
        step();
        SceneObject& bar = *(phone ? view->chatKeyboard : view->chatInput);
        ASSERT_TRUE(bar.activeSelf());
        EXPECT_FALSE((phone ? view->chatInput : view->chatKeyboard)->activeSelf());
        EXPECT_TRUE(chat.inputShownElsewhere);
        auto& field = bar.require<ui::InputField>("InputMsg");
        EXPECT_EQ(ui::InputField::focused() == &field, !phone) << "a phone brings up no keyboard of the system's";

        if (phone) {
            const auto caption = [&](const char* shown) {
                for (const SceneObject* key : bar.child("Keys").children()) {
                    if (key->require<ui::Text>("Text").text == shown) return true;
                }
                return false;
            };
            EXPECT_TRUE(caption("Q"));
            const char32_t keys[] = {U'h', U'i', U'!', BattleView::kBackKey, U' ', BattleView::kShiftKey,
                                     U'o', U' ', U'y'};
            for (const char32_t key : keys) view->onChatKey(key);
            EXPECT_TRUE(caption("q")) << "small letters after the first";
        } else {
            Input::post(TextEvent{"Hi O y"});
            step();
        }
        EXPECT_EQ(field.text(), "Hi O y");
        EXPECT_EQ(chat.inputLine(), "Hi O y");
        if (phone) {
            bar.require<ui::Button>("BtnSend").clicked.emit();
            step();
        } else {
            press(Key::Return);
        }
        EXPECT_EQ(chat.messages().back(), "Hi O y");
        EXPECT_FALSE(bar.activeSelf());
        EXPECT_EQ(field.text(), "");
        EXPECT_NE(view->txtMsg->text.find("Hi O y"), std::string::npos);
        step();
        EXPECT_FALSE(Input::isTyping()) << "the keyboard is given back";
    }
    Main::platform = PlatformType::Mobile;
}

/// The scoreboard is drawn over the HUD; what it would be drawn over steps aside, but not the button that closes it.
TEST_F(BattleViewTest, TheScoreboardGetsTheRoomOfTheFeedTheMinimapAndTheStatusBarsFace) {
    const auto faded = [](const SceneObject& object) {
        const auto* group = object.get<ui::Group>();
        return group && group->alpha == 0;
    };
    SceneObject& bar = view->gameStatBar->object();
    for (const bool board : {true, false}) {
        qx_DMDemoScoreBoard::ShowScore(board);
        step();
        for (const SceneObject* part : {view->killInfoView.get(), view->minimap.get(), &bar.child("TxtTime"),
                                        view->chatView.get(), view->healthView.get(), view->weaponView.get()}) {
            EXPECT_EQ(faded(*part), board) << part->name();
        }
        EXPECT_FALSE(faded(*view->btnPause)) << "a phone's way out stays";
        EXPECT_FALSE(faded(bar.child("BtnOpenStat")));
        EXPECT_TRUE(view->killInfoView->activeSelf()) << "only faded: its showing and hiding stay with the bus";
    }
    // Between rounds the bar shows the round's result above the board.
    qx_DMDemoScoreBoard::ShowScore(true);
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::BetweenGames;
    MessagerMgr::getInstance().sendMessage(nullptr, MsgType::SHOW_BATTLE_RESULT, std::string("Victory"));
    step();
    EXPECT_FALSE(faded(bar.child("TxtTime")));
    EXPECT_EQ(view->gameStatBar->txtTime->text, "Victory");
    EXPECT_TRUE(faded(*view->killInfoView));
    qx_DMDemoScoreBoard::ShowScore(false);
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
    // A desktop's pause button would show through the board's caption; Escape pauses there all the same.
    Main::platform = PlatformType::PC;
    for (const bool board : {true, false}) {
        qx_DMDemoScoreBoard::ShowScore(board);
        step();
        EXPECT_EQ(faded(*view->btnPause), board);
    }
    Main::platform = PlatformType::Mobile;
}

TEST_F(BattleViewTest, NoPromptPanelOrWeaponSwitcherShowsThroughTheScoreboard) {
    const auto faded = [](const SceneObject& object) {
        const auto* group = object.get<ui::Group>();
        return group && group->alpha == 0;
    };
    const auto takesPointer = [](const SceneObject& object) {
        const auto* group = object.get<ui::Group>();
        return !group || group->takesPointer;
    };
    SceneObject& touch = touchControls(
        "{components: [Canvas], children: [{name: WeaponSwitcher, components: [Box, Image]},"
        " {name: AmmoLabel, components: [Box, Text]}, {name: AttackButton, components: [Box, Image]}]}");

    // The board comes first; the prompt and the panel open under it, as they do when a weapon is walked over or
    // the player dies with the board up.
    qx_DMDemoScoreBoard::ShowScore(true);
    step();
    WeaponPickupView::getInstance().Open();
    KillerInfoView::getInstance().Open();
    GeneralOperationBox::Show("Invincible", OperationType::Open, nullptr, 3);
    step();
    for (bool board : {true, false}) {
        for (const SceneObject* part : {&WeaponPickupView::instance->object(), &KillerInfoView::instance->object(),
                                        &GeneralOperationBox::generalOperationBar->object(),
                                        &touch.child("WeaponSwitcher"), &touch.child("AmmoLabel")}) {
            EXPECT_EQ(faded(*part), board) << part->name() << (board ? " with" : " without") << " the board";
        }
        EXPECT_EQ(takesPointer(WeaponPickupView::instance->object()), !board) << "nothing unseen is picked up";
        EXPECT_TRUE(takesPointer(touch.child("AmmoLabel")));
        EXPECT_FALSE(faded(touch.child("AttackButton"))) << "the board is no pause: the controls stay";
        qx_DMDemoScoreBoard::ShowScore(false);
        step();
    }
    EXPECT_TRUE(KillerInfoView::instance->isOpen()) << "the panel was only faded";
    GeneralOperationBox::Hide();
    SceneController::instance = nullptr;
}

/// A spawn under the open option panel or layout editor brings the protection's bar up over them; it lies across
/// their controls, unseen and taking no pointer, until they close.
TEST_F(BattleViewTest, TheTimedBarGivesWayToTheOptionPanelAndTheLayoutEditor) {
    const auto away = [] {
        const auto* group = GeneralOperationBox::generalOperationBar->object().get<ui::Group>();
        return group && group->alpha == 0 && !group->takesPointer;
    };
    GeneralOperationBox::Show("Invincible", OperationType::Open, nullptr, 3);
    step();
    EXPECT_FALSE(away());
    view->optionMenu();
    step();
    EXPECT_TRUE(away()) << "under the option panel";
    view->onCustomButtonClick();
    step();
    EXPECT_TRUE(away()) << "under the layout editor";
    view->onExitCustomClick();
    view->optionMenu();
    step();
    EXPECT_FALSE(away());
    GeneralOperationBox::Hide();
}

TEST_F(BattleViewTest, ADesktopsTabOpensTheBoardOnlyWhereItsButtonCouldBePressed) {
    Main::platform = PlatformType::PC;
    BattleMgr& battle = BattleMgr::getInstance();
    battle.isBotRoom = true;
    battle.isShowScoreBoard = false;
    press(Key::Tab);
    EXPECT_TRUE(battle.isShowScoreBoard);
    press(Key::Tab);
    ASSERT_FALSE(battle.isShowScoreBoard);

    // The board would lie over the box, and over the option panel, which P still closes.
    press(Key::Escape);
    ASSERT_TRUE(PopupMsgBox::popupMsgBoxView);
    press(Key::Tab);
    EXPECT_FALSE(battle.isShowScoreBoard) << "under the leave box";
    PopupMsgBox::CancleOnClick();
    step();
    press(Key::P);
    ASSERT_FALSE(view->isShowUI);
    press(Key::Tab);
    EXPECT_FALSE(battle.isShowScoreBoard) << "under the option panel";
    press(Key::P);
    EXPECT_TRUE(view->isShowUI) << "P closes the panel that it opened";
    press(Key::Tab);
    EXPECT_TRUE(battle.isShowScoreBoard);

    battle.isShowScoreBoard = false;
    battle.isBotRoom = false;
    Main::platform = PlatformType::Mobile;
}

TEST_F(BattleViewTest, EscapeAsksBeforeLeavingButNotOverAnotherBoxNorWhenItClosesTheChat) {
    press(Key::Escape);
    ASSERT_TRUE(PopupMsgBox::popupMsgBoxView);
    PopupMsgBox::CancleOnClick();
    step();

    PopupMsgBox::Show("", "GAME OVER", {}, MessageBoxStyleType::OK_REVIVE);
    const Handle<PopupMsgBoxView> result = PopupMsgBox::popupMsgBoxView;
    press(Key::Escape);
    EXPECT_EQ(PopupMsgBox::popupMsgBoxView.get(), result.get()) << "the result box stays";
    PopupMsgBox::Hide();
    step();

    BattleMgr::getInstance().isShowChatInput = true;
    step();
    Input::post(KeyEvent{Key::Escape, true});
    BattleMgr::getInstance().isShowChatInput = false;  // as the chat does when Escape closes it
    step();
    Input::post(KeyEvent{Key::Escape, false});
    step();
    EXPECT_FALSE(PopupMsgBox::popupMsgBoxView);
}

TEST_F(BattleViewTest, EscapeAsksNothingUnderTheLoadingScreen) {
    // As while the next level of a match loads over the battle: a box opened under it would outlive the battle.
    LoadingSceneView::getInstance().Open();
    press(Key::Escape);
    EXPECT_FALSE(PopupMsgBox::popupMsgBoxView);
    LoadingSceneView::getInstance().Close();
    press(Key::Escape);
    EXPECT_TRUE(PopupMsgBox::popupMsgBoxView);
    PopupMsgBox::CancleOnClick();
    step();
}

TEST_F(BattleViewTest, LeavingGivesTheTimeBackAndResumeEndsATouchMenuPause) {
    qx_TimeUtility::setPaused(true);
    view->optionMenu();
    EXPECT_FALSE(view->isShowUI);
    EXPECT_EQ(Time::scale(), 0);
    view->optionMenu();
    EXPECT_TRUE(view->isShowUI);
    EXPECT_EQ(Time::scale(), 1);

    qx_TimeUtility::setPaused(true);
    view->exitGame();
    EXPECT_EQ(Time::scale(), 1);
}

/// A speed is the slider's whole part, stored for the next battle, and reads as a share of the usual 9; the screen
/// ratio acts on release, in tenths, and only when its tenth changes, but for the full screen.
TEST_F(BattleViewTest, TheSlidersSetWholeSpeedsAndTheScreenRatioInTenthsOnRelease) {
    auto settings = std::exchange(PlayerDataMgr::getInstance().settingVo, std::make_unique<SettingVo>());
    const int speed = BattleMgr::mouseSpeed;
    const auto label = [](const ui::Slider& slider) { return slider.object().require<ui::Text>("TxtValue").text; };
    view->mouseSensitivityBar->setValue(13.6f);
    EXPECT_EQ(BattleMgr::mouseSpeed, 13);
    EXPECT_EQ(PlayerDataMgr::getInstance().settingVo->mouseSensitivity, 13);
    EXPECT_EQ(Device::settings().getInt("MouseSensitivity"), 13);
    EXPECT_EQ(label(*view->mouseSensitivityBar), "151%");

    const int width = Main::screenWidth, height = Main::screenHeight;
    const float drawScale = Main::drawScaleRate, touchSpeed = Main::touchSpeedScalar;
    Main::screenWidth = 1280;
    Main::screenHeight = 720;
    const struct {
        float released;
        int scaleWidth;
        const char* label;
    } cases[] = {{7.8f, 896, "78%"}, {7.2f, 896, "72%"}, {10, 1280, "100%"}};
    ui::Slider& ratio = *view->screenRatioBar;
    for (const auto& c : cases) {
        const int before = Main::scaleWidth;
        ratio.setValue(c.released);
        EXPECT_EQ(Main::scaleWidth, before) << "nothing changes before the release";
        ratio.released.emit(ratio.value());
        EXPECT_EQ(Main::scaleWidth, c.scaleWidth) << c.released;
        EXPECT_EQ(label(ratio), c.label);
    }
    EXPECT_FLOAT_EQ(PlayerDataMgr::getInstance().settingVo->screenRatio, 1);
    Main::screenWidth = width;
    Main::screenHeight = height;
    Main::resetDesignResolution(width, height);
    Main::drawScaleRate = drawScale;
    Main::touchSpeedScalar = touchSpeed;
    // The next tests find the speeds as a new program has them.
    BattleMgr::mouseSpeed = speed;
    Device::settings().erase("MouseSensitivity");
    PlayerDataMgr::getInstance().settingVo = std::move(settings);
}

TEST_F(BattleViewTest, TheStoredControllerTypeSetsTheStickAndOneOutOfRangeReadsAsTheFirst) {
    SceneObject& touch =
        touchControls("{components: [Canvas], children: [{name: Stick, components: [Box, TouchStick]}]}");
    TouchStick& stick = touch.require<TouchStick>("Stick");

    // Nothing stored: the drop-down shows what the stick is, and that is not stored as the player's choice.
    stick.kind = TouchStick::Kind::Fixed;
    view->updateViewInfo();
    EXPECT_EQ(view->cbControllerType->value(), 1);
    EXPECT_EQ(stick.kind, TouchStick::Kind::Fixed);
    EXPECT_FALSE(Device::settings().has("ControllerType"));
    view->cbControllerType->setValue(2);
    EXPECT_EQ(Device::settings().getInt("ControllerType", 0, 2), 2) << "a choice in the drop-down is stored";
    Device::settings().erase("ControllerType");

    const struct {
        int stored;
        int shown;
        TouchStick::Kind kind;
    } cases[] = {{2, 2, TouchStick::Kind::Floating},
                 {7, 0, TouchStick::Kind::Dynamic},
                 {-1, 0, TouchStick::Kind::Dynamic},
                 {1, 1, TouchStick::Kind::Fixed}};
    for (const auto& c : cases) {
        Device::settings().set("ControllerType", c.stored);
        view->updateViewInfo();
        EXPECT_EQ(view->cbControllerType->value(), c.shown) << c.stored;
        EXPECT_EQ(stick.kind, c.kind) << c.stored;
    }
    EXPECT_EQ(view->cbControllerType->options()[2], LocalizationText::GetText("Touch Pad"));
}

/// The touch controls' menu button pauses a single-player battle under the option panel, and the panel's Resume ends
/// that pause; online it pauses nothing, and over the scoreboard it does nothing.
TEST_F(BattleViewTest, TheTouchMenuPausesAloneAndResumeEndsIt) {
    SceneObject& touch = touchControls(
        "{components: [Canvas, qx_KorvexMobileDemo: {TouchLookPad: LookPad}],"
        " children: [{name: LookPad, components: [Box, TouchLookPad]}]}");
    auto& menu = touch.require<qx_KorvexMobileDemo>();
    const auto panelShown = [&] { return view->optionView->activeSelf(); };

    qx_Gameplay::IsMultiplayer = false;
    menu.ToggleMenu();
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_FALSE(touch.activeSelf());
    EXPECT_TRUE(panelShown());
    view->onResumeClick();
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_TRUE(touch.activeSelf());
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(view->isShowUI);

    qx_Gameplay::IsMultiplayer = true;
    menu.ToggleMenu();
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_TRUE(panelShown());
    menu.ToggleMenu();
    EXPECT_FALSE(panelShown());
    qx_DMDemoScoreBoard::ShowScore(true);
    menu.ToggleMenu();
    EXPECT_FALSE(panelShown());
    qx_DMDemoScoreBoard::ShowScore(false);
    qx_Gameplay::IsMultiplayer = false;

    // The panel's auto-pitch toggle starts off and turns the look pad's easing on and off.
    view->updateViewInfo();
    ASSERT_TRUE(view->toggleAutoPitch);
    EXPECT_FALSE(view->toggleAutoPitch->isOn());
    view->toggleAutoPitch->setOn(true);
    EXPECT_FLOAT_EQ(touch.require<TouchLookPad>("LookPad").autoPitchSpeed, 2.75f);
    view->toggleAutoPitch->setOn(false);
    EXPECT_EQ(touch.require<TouchLookPad>("LookPad").autoPitchSpeed, 0);
}

/// A phone player who leaves an online battle while its round runs, and plays alone once that round would be over.
TEST_F(BattleViewTest, AnOnlineRoundLeftBehindDoesNotStopTheTouchMenuPausingTheNextBattle) {
    qx_MPClock::Set(1, 300);
    build("components: [SceneController]").destroyNow();
    stepSeconds(2);

    SceneObject& touch = build("{components: [Canvas, qx_KorvexMobileDemo]}");
    qx_Gameplay::IsMultiplayer = false;
    qx_MPMaster::Phase = qx_MPMaster::GamePhase::Playing;
    auto& menu = touch.require<qx_KorvexMobileDemo>();
    menu.ToggleMenu();
    EXPECT_EQ(Time::scale(), 0) << "the battle stands still under the menu";
    menu.ToggleMenu();
    EXPECT_EQ(Time::scale(), 1);
}

/// The touch controls' own operations: the exit gives the time back, the chat button opens the input, the auto-pitch
/// toggle restores the look pad's own easing, and the controller list goes by the names it shows.
TEST_F(BattleViewTest, TheTouchControlsLeaveChatEaseTheViewAndChangeTheStickByName) {
    SceneObject& touch = touchControls(
        "{components: [Canvas, qx_KorvexMobileDemo: {TouchLookPad: LookPad, TouchController: Stick}],"
        " children: [{name: LookPad, components: [Box, TouchLookPad: {autoPitchSpeed: 1.2}]},"
        " {name: Stick, components: [Box, TouchStick]},"
        " {name: Controls, components: [Box, Toggle, DropDown]}]}");
    auto& menu = touch.require<qx_KorvexMobileDemo>();
    auto& look = touch.require<TouchLookPad>("LookPad");
    auto& toggle = touch.require<ui::Toggle>("Controls");

    toggle.setOn(false);
    menu.AutoPitchToggle(toggle);
    EXPECT_EQ(look.autoPitchSpeed, 0);
    toggle.setOn(true);
    menu.AutoPitchToggle(toggle);
    EXPECT_FLOAT_EQ(look.autoPitchSpeed, 1.2f) << "the speed the pad woke with";

    menu.AutoFireToggle(toggle);
    EXPECT_TRUE(BattleMgr::getInstance().isAutoFire);
    EXPECT_EQ(Device::settings().getInt("AutoFire"), std::optional<int>(1));
    toggle.setOn(false);
    menu.AutoFireToggle(toggle);
    EXPECT_FALSE(BattleMgr::getInstance().isAutoFire);
    EXPECT_EQ(Device::settings().getInt("AutoFire"), std::optional<int>(0));

    auto& list = touch.require<ui::DropDown>("Controls");
    list.setOptions({LocalizationText::GetText("Static Joystick"), LocalizationText::GetText("Dynamic Joystick"),
                     LocalizationText::GetText("Touch Pad"), "other"});
    auto& stick = touch.require<TouchStick>("Stick");
    const std::pair<int, TouchStick::Kind> kinds[] = {{0, TouchStick::Kind::Fixed},
                                                      {1, TouchStick::Kind::Dynamic},
                                                      {2, TouchStick::Kind::Floating},
                                                      {3, TouchStick::Kind::Floating}};
    for (const auto& [index, kind] : kinds) {
        stick.kind = kind == TouchStick::Kind::Fixed ? TouchStick::Kind::Dynamic : TouchStick::Kind::Fixed;
        list.setValue(index);
        menu.ChangeControllerType(list);
        EXPECT_EQ(stick.kind, kind) << index;
    }

    menu.ToggleChat();
    EXPECT_TRUE(BattleMgr::getInstance().isShowChatInput);
    BattleMgr::getInstance().isShowChatInput = false;
    qx_TimeUtility::setPaused(true);
    menu.ToggleExit();
    EXPECT_FALSE(qx_TimeUtility::paused());
    EXPECT_EQ(Time::scale(), 1);
}

using BattleViewReadoutsTest = EngineTest;

TEST_F(BattleViewReadoutsTest, ADesktopShowsHealthAmmunitionAndSlotsFromTheStartAndAPhoneNever) {
    for (const PlatformType platform : {PlatformType::PC, PlatformType::Mobile}) {
        Main::platform = platform;
        BattleView& view = BattleView::getInstance();
        view.Open();
        const bool pc = platform == PlatformType::PC;
        for (const SceneObject* readout : {view.healthView.get(), view.ammoView.get(), view.weaponView.get()}) {
            EXPECT_EQ(readout->active(), pc) << readout->name() << (pc ? " on a desktop" : " on a phone");
        }
        // A slot shows only once the player carries a weapon for it.
        EXPECT_FALSE(view.weaponView->child("WeaponItem1").activeSelf());
        // The options of the touch controls, and their layout, are a phone's.
        for (const SceneObject* option :
             {view.btnCustomButton.get(), &view.cbControllerType->object(), &view.toggleLeftFireBtn->object(),
              &view.toggleAutoFire->object(), &view.screenRatioBar->object()}) {
            EXPECT_EQ(option->activeSelf(), !pc) << option->name();
        }
        // A desktop's window keeps its size and mode when the panel is filled in at the start of a battle.
        Screen::setFullScreen(false);
        view.updateViewInfo();
        if (pc) {
            EXPECT_FALSE(Screen::fullScreen());
        }
        view.object().destroyNow();
        step();
    }
}

/// A desktop counts the rounds of a gun; a blade has none, and its empty panel does not stand in the corner, nor
/// does the panel under the scoreboard.
TEST_F(BattleViewReadoutsTest, ADesktopPutsTheAmmunitionPanelAsideForABlade) {
    Main::platform = PlatformType::PC;
    auto& hero = build("components: [qx_FPPlayerEventHandler]").require<qx_FPPlayerEventHandler>();
    WeaponType held = WeaponType::Melee;
    hero.CurrentWeaponType.bind(&hero, [&held] { return held; });
    hero.CurrentWeaponAmmoCount.bind(&hero, [] { return 24; });
    hero.CurrentWeaponClipCount.bind(&hero, [] { return 90; });
    BattleView& view = BattleView::getInstance();
    view.Open();
    const auto shown = [&view] {
        const auto* group = view.ammoView->get<ui::Group>();
        return view.ammoView->active() && (!group || group->alpha > 0);
    };
    for (const WeaponType type : {WeaponType::Melee, WeaponType::Firearm, WeaponType::Melee}) {
        held = type;
        step();
        EXPECT_EQ(shown(), type != WeaponType::Melee) << static_cast<int>(type);
    }
    held = WeaponType::Firearm;
    step();
    EXPECT_EQ(view.txtAmmoCount->text + view.txtClipCount->text, "24/90");
    // The scoreboard has the corner too, while it is up.
    qx_DMDemoScoreBoard::ShowScore(true);
    step();
    EXPECT_FALSE(shown());
    qx_DMDemoScoreBoard::ShowScore(false);
    step();
    EXPECT_TRUE(shown());
    view.object().destroyNow();
    step();
    Main::platform = PlatformType::Mobile;
}

}  // namespace
}  // namespace qv
