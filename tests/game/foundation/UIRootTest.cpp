/*
 * Exercises the UI layers, the boxes and tips shown on them, and the helpers that search scene
 * trees and project points. Most tests drive the static entry points of a popup, press its buttons
 * by emitting their click signals, and then look at the static handle to see whether the box is
 * still open. Because those handles and the platform, time scale and page opener outlive a test,
 * the fixture and some of the tests put them back. Objects leave the scene only as frames are
 * stepped, so checks for something gone usually follow a step.
 */
#include "engine/app/Engine.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/Main.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/PopupInput.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/ui/PopupPrivacyView.h"
#include "game/foundation/ui/PopupReward.h"
#include "game/foundation/ui/PopupTips.h"
#include "game/foundation/ui/UIMgr.h"
#include "game/foundation/util/MathC.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A scene without a UI root of its own.
class UIRoot : public EngineTest {
protected:
    // The popups hang on static handles. This body runs before the base class is torn down, so
    // they are closed while the engine still stands.
    ~UIRoot() override {
        PopupMsgBox::Hide();
        PopupInput::Hide();
        PopupReward::Hide();
    }

    static SceneObject& layer(UILayerType type) { return UIMgr::getUICanvasByLayer(type); }
    static std::vector<std::string> namesUnder(UILayerType type) {
        std::vector<std::string> names;
        for (const SceneObject* child : layer(type).children()) names.push_back(child->name());
        return names;
    }
    // The path is relative to the open message box, so one must be showing. Emitting the signal
    // directly bypasses pointer hits: a button reacts here even if something covers it.
    static void click(const std::string& path) {
        PopupMsgBox::popupMsgBoxView->object().child(path).require<ui::Button>().clicked.emit();
    }
};

TEST_F(UIRoot, IsMadeOnceAndLeavingAScenesViewsSparesTheNamedOneAndThePopups) {
    // Even a null view makes the root, which is what the next check relies on.
    UIMgr::addViewToUIRoot(nullptr, UILayerType::Game);
    ASSERT_TRUE(UIMgr::uiRoot);
    EXPECT_EQ(UIMgr::uiRoot->name(), "uiRoot");
    SceneObject* const root = UIMgr::uiRoot.get();
    for (const char* name : {"ShopView", "BattleView", "TaskView"}) {
        UIMgr::addViewToUIRoot(&SceneObject::create(name), UILayerType::Game);
    }
    // This one shares the spared name but sits on another layer. It must go all the same, since
    // the name protects a view on the Game layer only.
    UIMgr::addViewToUIRoot(&SceneObject::create("BattleView"), UILayerType::Loading);
    UIMgr::addViewToUIRoot(&SceneObject::create("Tip"), UILayerType::Overlay);
    EXPECT_EQ(UIMgr::uiRoot.get(), root) << "a second root was made";

    UIMgr::clearAllView("BattleView");
    // The cleared views leave their layers by the end of a frame, not during the call.
    step();
    EXPECT_EQ(namesUnder(UILayerType::Game), std::vector<std::string>{"BattleView"});
    EXPECT_TRUE(namesUnder(UILayerType::Loading).empty());
    EXPECT_EQ(namesUnder(UILayerType::Overlay), std::vector<std::string>{"Tip"});
}

TEST_F(UIRoot, TheBusyBoxCountsItsSecondsAndACancelClosesItBeforeTheCallerHearsOfIt) {
    LoadingBox& box = LoadingBox::getInstance();
    EXPECT_FALSE(box.isOpen()) << "a new box is shown";
    // The shown state is a flag, not a count: two calls of Open are undone by one Close.
    box.Open();
    box.Open();
    box.Close();
    EXPECT_FALSE(LoadingBox::isShow || box.isOpen()) << "opened twice, closed once";

    SceneObject& view = box.object();
    const auto text = [&](const char* name) { return view.child(name).require<ui::Text>().text; };
    const auto seconds = [&] { return std::stoi(text("TxtTime")); };
    int cancels = 0;
    box.Open();
    // This callback is never heard. The later calls of setTxtTips replace it before the button is
    // pressed, which is why `cancels` ends at 1.
    box.setTxtTips("Matching", true, [&cancels] {
        ++cancels;
        LoadingBox::getInstance().Open();
    });
    EXPECT_EQ(text("TxtTips"), "Matching");
    EXPECT_TRUE(view.child("TxtTime").activeSelf() && view.child("BtnCancle").activeSelf());
    EXPECT_EQ(view.child("LoadingIcon").localPosition(), Vec3(0, 40, 0));
    step();
    EXPECT_EQ(seconds(), 0) << "a wait starts at 0";
    stepSeconds(1.5f);
    EXPECT_EQ(seconds(), 1);
    // About 4.5 seconds have passed in all, 1.5 and then 3, and only whole ones are counted.
    stepSeconds(3);
    EXPECT_EQ(seconds(), 4) << "a second of game time is one tick";

    box.setTxtTips("Connection", false);
    EXPECT_FALSE(view.child("TxtTime").activeSelf() || view.child("BtnCancle").activeSelf());
    EXPECT_EQ(view.child("LoadingIcon").localPosition(), Vec3(0, 40, 0)) << "the raised layout stays";
    // Two seconds of waiting and five with the box closed give a leftover count the chance to show
    // up in the next wait.
    stepSeconds(2);
    box.Close();
    stepSeconds(5);

    // The next wait, long after the last one's last second, starts again from 0.
    box.Open();
    // The callback opens the box again, as a caller that retries would. If the box closed only
    // after the callback, that close would shut the one just opened, so the order is checked here
    // from inside the callback.
    box.setTxtTips("Matching", true, [&cancels] {
        ++cancels;
        EXPECT_FALSE(LoadingBox::isShow) << "the caller hears of it before the box closes";
        LoadingBox::getInstance().Open();
    });
    step();
    EXPECT_EQ(seconds(), 0) << "the count of the wait before";
    view.child("BtnCancle").require<ui::Button>().clicked.emit();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(LoadingBox::isShow && box.isOpen()) << "the callback's box was closed";

    view.destroy();
    step();
    EXPECT_FALSE(LoadingBox::isShow || LoadingBox::instance) << "a destroyed box is still counted as shown";
}

/// On the real clock: a note shown while the game stands still goes all the same.
TEST_F(UIRoot, AFloatingTipGrowsHoldsAndShrinksAwayByItself) {
    Time::setScale(0);
    PopupTips::showTxtTips("+1", 38, 100);
    PopupTips::showTxtTips("Revenge", 32, 150);
    // These raw pointers hold only while the tips live. After the last wait the tips have
    // destroyed themselves, so from there on only the layer is asked.
    const std::vector<SceneObject*> tips = layer(UILayerType::Overlay).children();
    ASSERT_EQ(tips.size(), 2u);
    const ui::Text& text = *tips[1]->getInChildren<ui::Text>(Inactive::Include);
    EXPECT_EQ(text.text, "Revenge");
    EXPECT_EQ(text.fontSize, 32);
    EXPECT_EQ(tips[0]->localPosition(), Vec3(0, 100, 0));
    // Growth starts from a fifth of full size.
    EXPECT_EQ(tips[1]->localScale(), Vec3(0.2f));

    // The waits add up to 0.6, 1.1 and 1.4 seconds: inside the hold, inside the shrinking that
    // starts at 0.8, and past the end at 1.3.
    stepSeconds(0.6f);
    for (const SceneObject* tip : tips) EXPECT_NEAR(tip->localScale().x, 1, 1e-3) << "grown and holding";
    stepSeconds(0.5f);
    EXPECT_LT(tips[0]->localScale().x, 1) << "shrinking from 0.8 s";
    stepSeconds(0.3f);
    EXPECT_TRUE(layer(UILayerType::Overlay).children().empty()) << "a tip outlived its 1.3 s";
    // The time scale is global; left at 0 it would freeze game time for whatever runs next.
    Time::setScale(1);
}

TEST_F(UIRoot, FindsTheFirstActiveChildOfANameDepthFirst) {
    // Three objects bear the name. The first lies under an inactive parent and is passed over; the
    // last is nearer the root, so a breadth-first search would return it instead of the one under
    // Mount.
    SceneObject& parent = build(R"(
        name: Weapon
        children:
          - {name: Body, children: [{name: Hidden, active: false, children: [{name: SightRoot}]},
                                    {name: Mount, children: [{name: SightRoot, components: [Box]}]}]}
          - {name: SightRoot}
    )");
    SceneObject* found = SceneObjectUtil::findChildByName(&parent, "SightRoot");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->parent()->name(), "Mount") << "the one met first depth first under active objects";
    // The search includes the object it starts from.
    EXPECT_EQ(SceneObjectUtil::findChildByName(&parent, "Weapon"), &parent);
    EXPECT_FALSE(SceneObjectUtil::findChildByName(&parent, "Nothing"));
    EXPECT_FALSE(SceneObjectUtil::findChildByName(nullptr, "SightRoot"));
}

TEST_F(UIRoot, ClearsPointerStopsThroughAWholeTreeAndDestroysOnlyWhatThereIs) {
    // The icon sits below an inactive object, so clearing only what is active would miss it.
    SceneObject& panel = build(R"(
        name: Panel
        components: [Image: {blocksPointer: true}]
        children: [{name: Hidden, active: false, children: [{name: Icon, components: [Image: {blocksPointer: true}]}]}]
    )");
    SceneObjectUtil::clearRaycastTarget(&panel);
    for (const ui::Image* image : panel.getAllInChildren<ui::Image>(Inactive::Include)) {
        EXPECT_FALSE(image->blocksPointer) << image->object().path();
    }
    // Null is accepted and does nothing, here and in the two other helpers tested with it, so
    // callers need not check first.
    SceneObjectUtil::clearRaycastTarget(nullptr);

    SceneObjectUtil::destory(nullptr);
    SceneObjectUtil::destory(&panel);
    step();
    EXPECT_FALSE(World::find("Panel"));

    // The second argument is a value to look for, not a position: 7 is found in a list of three.
    EXPECT_TRUE(SceneObjectUtil::isHaveListIntByIdx(std::vector{3, 7, 9}, 7));
    EXPECT_FALSE(SceneObjectUtil::isHaveListIntByIdx(std::vector{3, 7, 9}, 8));
    EXPECT_FALSE(SceneObjectUtil::isHaveListIntByIdx({}, 0));
}

TEST_F(UIRoot, TellsWhatACameraSeesAndWhereAPointLiesOnTheCanvas) {
    // This must come before the camera is built, while there is no earlier point to return.
    EXPECT_EQ(SceneObjectUtil::worldToUI({0, 0, 5}), Vec2(0)) << "nothing before a camera has seen it";
    // The result is not used; the call makes sure that the UI root exists before points are placed
    // on its canvas.
    layer(UILayerType::Game);
    SceneObject& eye = build("{tag: MainCamera, components: [Camera]}");
    const Camera& camera = eye.require<Camera>();
    step();

    // In order: a box ahead of the camera, one behind it, one far to the side, and one that
    // encloses the camera itself, which counts as seen.
    const struct {
        Bounds box;
        bool seen;
    } boxes[] = {{{{-1, -1, 4}, {1, 1, 6}}, true},
                 {{{-1, -1, -6}, {1, 1, -4}}, false},
                 {{{40, -1, 4}, {42, 1, 6}}, false},
                 {{{-1, -1, -1}, {1, 1, 1}}, true}};
    for (const auto& [box, seen] : boxes) EXPECT_EQ(SceneObjectUtil::IsVisible(box, camera), seen) << box.min.z;

    const Vec2 centre = MathC::worldToSceen({0, 0, 5});
    EXPECT_NEAR(centre.x, Screen::width() / 2.f, 0.5f) << "in the screen's pixels";
    EXPECT_NEAR(centre.y, Screen::height() / 2.f, 0.5f);
    EXPECT_LT(MathC::worldToSceen({0, 1, 5}).y, centre.y) << "counted from the top";

    const Vec2 ahead = SceneObjectUtil::worldToUI({0, 0, 5});
    // This has to be the last point asked for while the camera lives, since the check after its
    // destruction expects exactly this answer.
    const Vec2 right = SceneObjectUtil::worldToUI({1, 0, 5});
    EXPECT_GT(right.x, ahead.x);
    EXPECT_FLOAT_EQ(right.y, ahead.y);
    eye.destroy();
    step();
    // The point asked for is a different one, so an equal result can only be the remembered one.
    EXPECT_EQ(SceneObjectUtil::worldToUI({-3, 0, 5}), right) << "without a camera, the last point seen";
}

TEST_F(UIRoot, AMessageBoxAnswersOnlyTheButtonsOfItsLayout) {
    std::vector<std::string> heard;
    // Makes an answer that records its label, so the final comparison shows both which answers ran
    // and in what order.
    const auto note = [&heard](const std::string& what) { return [&heard, what] { heard.push_back(what); }; };

    // A new box takes the place of the open one, whose answers are never given.
    PopupMsgBox::Show("", "first", note("ok 1"), MessageBoxStyleType::OK_CANCLE, note("cancel 1"));
    PopupMsgBox::Show("", "second", note("ok 2"), MessageBoxStyleType::OK, note("cancel 2"));
    click("Mask");
    EXPECT_TRUE(PopupMsgBox::popupMsgBoxView) << "the mask of a box with one button closed it";
    click("BG/Style01/BtnOK");
    EXPECT_FALSE(PopupMsgBox::popupMsgBoxView);

    // With a cancel button in the layout, a press on the mask counts as cancel.
    PopupMsgBox::Show("", "third", note("ok 3"), MessageBoxStyleType::OK_CANCLE, note("cancel 3"));
    click("Mask");
    EXPECT_FALSE(PopupMsgBox::popupMsgBoxView);

    PopupMsgBox::Show("", "fourth", note("ok 4"), MessageBoxStyleType::OK_REVIVE, {}, note("revive 4"));
    click("BG/Style03/BtnRevive");
    EXPECT_TRUE(PopupMsgBox::popupMsgBoxView) << "the revive code closes the box itself";

    // The fourth box is still open at this point and is replaced like the first one, without an
    // answer.
    PopupMsgBox::Show("", "", {}, static_cast<MessageBoxStyleType>(7));
    EXPECT_TRUE(PopupMsgBox::popupMsgBoxView) << "an unknown layout still shows its message";
    EXPECT_EQ(heard, (std::vector<std::string>{"ok 2", "cancel 3", "revive 4"}));
}

/// Tells when the copy of an answer that is running is destroyed under it.
struct Witness {
    // The flag lives outside the struct, because it is read after the witness itself is gone.
    bool* destroyedWhileRunning;
    bool running = false;
    // Copies made while the answer is handed around carry `running` as false and die silently.
    // Only the copy whose call is in progress has it set, so the flag goes up only if that one is
    // destroyed before its call returns.
    ~Witness() {
        if (running) *destroyedWhileRunning = true;
    }
};

// Showing the next box replaces the current one, and with it the stored answer that is still
// running. The handler must therefore keep the answer alive by itself until the call returns, and
// only then close whatever box is open.
TEST_F(UIRoot, AnAnswerThatOpensTheNextBoxOfItsKindRunsToItsEndAndThatBoxClosesAfterIt) {
    struct Case {
        const char* name;
        std::function<void(std::function<void()> answer)> open;
        std::function<void()> press;
        std::function<void()> openAnother;
        std::function<bool()> isOpen;
    };
    const Case cases[] = {
        {"message box OK", [](auto answer) { PopupMsgBox::Show("", "first", answer); }, &PopupMsgBox::OkOnClick,
         [] { PopupMsgBox::Show("", "second"); }, [] { return bool(PopupMsgBox::popupMsgBoxView); }},
        {"message box cancel",
         [](auto answer) { PopupMsgBox::Show("", "first", {}, MessageBoxStyleType::OK_CANCLE, answer); },
         &PopupMsgBox::CancleOnClick, [] { PopupMsgBox::Show("", "second"); },
         [] { return bool(PopupMsgBox::popupMsgBoxView); }},
        {"reward advertisement", [](auto answer) { PopupReward::Show("", 0, 100, 0, {}, {}, answer); },
         &PopupReward::playADOnClick, [] { PopupReward::Show("", 0, 200, 0); },
         [] { return bool(PopupReward::popupRewardView); }},
    };
    for (const Case& test : cases) {
        bool destroyedWhileRunning = false;
        // The lambda is mutable because it changes its own copy of the witness; that copy is the
        // one being watched.
        test.open([witness = Witness{&destroyedWhileRunning}, &test]() mutable {
            witness.running = true;
            test.openAnother();
            witness.running = false;
        });
        test.press();
        EXPECT_FALSE(destroyedWhileRunning) << test.name;
        EXPECT_FALSE(test.isOpen()) << test.name << ": the box that the answer opened is closed after it";
    }
}

TEST_F(UIRoot, ARewardBoxShowsTheTilesOfWhatItGivesAndTheDesktopOffersNoAdvertisement) {
    struct Case {
        PlatformType platform;
        int gold, banknote, exp;
        bool offersAd;
        /// The x of each part that shows, in the order gold, banknote, experience, advertisement, OK; nothing
        /// for one that is hidden, and `kAsMade` for one that keeps its template's place.
        std::array<std::optional<float>, 5> places;
    };
    // Infinity is a marker that no placed tile can share, so it never collides with an expected x
    // such as 0.
    constexpr auto none = std::nullopt;
    constexpr float kAsMade = kInfinity;
    // One tile stands at 0 and two stand at -100 and 100. On PC a tile shows only for an amount
    // above 0, and the advertisement stays hidden even when offered. On Mobile the gold tile shows
    // even for 0 gold, so the fourth row has two tiles. OK moves to the middle when the
    // advertisement is hidden, and with everything showing nothing moves.
    const Case cases[] = {
        {PlatformType::PC, 0, 500, 0, true, {none, 0, none, none, 0}},
        {PlatformType::PC, 0, 500, 40, true, {none, -100, 100, none, 0}},
        {PlatformType::PC, 0, 0, 40, false, {none, none, 0, none, 0}},
        {PlatformType::Mobile, 0, 500, 0, false, {-100, 100, none, none, 0}},
        {PlatformType::Mobile, 100, 500, 40, true, {kAsMade, kAsMade, kAsMade, kAsMade, kAsMade}},
    };
    const char* const parts[] = {"BG/ImgGold", "BG/ImgBanknote", "BG/ImgExp", "BG/BtnPlayAD", "BG/BtnOK"};
    for (const Case& test : cases) {
        Main::platform = test.platform;
        // An empty action is how a caller says that there is no advertisement.
        PopupReward::Show("", test.gold, test.banknote, test.exp, {}, {}, test.offersAd ? [] {} : Action());
        for (std::size_t part = 0; part < std::size(parts); ++part) {
            const SceneObject& shown = PopupReward::popupRewardView->object().child(parts[part]);
            SCOPED_TRACE(fmt::format("{} on {}, {} {} {}", parts[part], nameOf(test.platform), test.gold, test.banknote,
                                     test.exp));
            // Visibility is settled first, because a hidden part has no expected place to compare.
            ASSERT_EQ(shown.activeSelf(), test.places[part].has_value());
            if (test.places[part] && *test.places[part] != kAsMade) {
                EXPECT_EQ(shown.localPosition().x, *test.places[part]);
            }
        }
    }
}

/// A sound is an object named after its clip, so each press of a button that answers audibly leaves one more.
TEST_F(UIRoot, EveryButtonOfTheBoxesClicksAudibly) {
    // Replaces the real opener, so that pressing the policy link opens no page on the machine
    // running the test.
    Device::setPageOpener([](const std::string&) {});
    SceneObject& notice = instantiate("Prefab/UI/PopupTips/PopupPrivacyView", &layer(UILayerType::Loading));
    const auto press = [](SceneObject& box, const char* button) {
        box.child(button).require<ui::Button>().clicked.emit();
    };
    struct Case {
        const char* name;
        std::function<void()> pressButton;
    };
    const Case cases[] = {
        {"privacy policy link", [&] { press(notice, "BtnPrivacyLink"); }},
        {"privacy notice accepted", [&] { press(notice, "BtnOK"); }},
        {"privacy notice declined", [&] { press(notice, "BtnExit"); }},
        {"message box OK",
         [&] {
             PopupMsgBox::Show("", "Leave?");
             press(PopupMsgBox::popupMsgBoxView->object(), "BG/Style01/BtnOK");
         }},
        {"reward box OK",
         [&] {
             PopupReward::Show("", 0, 100, 0);
             press(PopupReward::popupRewardView->object(), "BG/BtnOK");
         }},
        {"busy box cancelled",
         [&] {
             LoadingBox& box = LoadingBox::getInstance();
             box.Open();
             // No callback is given here, so this row also covers a cancel that nobody listens to.
             box.setTxtTips("Matching", true);
             press(box.object(), "BtnCancle");
         }},
    };
    const auto clicks = [] {
        return std::ranges::count_if(World::roots(), [](const SceneObject* root) { return root->name() == "click"; });
    };
    for (const Case& test : cases) {
        // Sounds of earlier rows may still be in the scene, so each row is measured against the
        // count just before it.
        const auto before = clicks();
        test.pressButton();
        EXPECT_EQ(clicks(), before + 1) << test.name;
    }
    EXPECT_TRUE(Engine::quitting()) << "declining the notice leaves the game";
    Device::setPageOpener({});
}

TEST_F(UIRoot, AnInputBoxStaysOpenForAnEmptyText) {
    std::vector<std::string> names;
    PopupInput::Show(
        "", "Name?", "", "", [&names](const std::string& name) { names.push_back(name); }, {}, false);
    // An empty text neither closes the box nor reaches the callback; the list below holds "Ada"
    // alone.
    PopupInput::OkOnClick("");
    EXPECT_TRUE(PopupInput::popupInputView);
    PopupInput::OkOnClick("Ada");
    EXPECT_FALSE(PopupInput::popupInputView);
    EXPECT_EQ(names, std::vector<std::string>{"Ada"});
}

}  // namespace
}  // namespace qv
