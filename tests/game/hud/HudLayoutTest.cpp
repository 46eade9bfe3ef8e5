#include <fmt/format.h>

#include "engine/core/Template.h"
#include "engine/ui/Box.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/foundation/data/LanguageType.h"
#include "game/foundation/ui/LocalizationLabel.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/UIMgr.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

constexpr const char* kViews[] = {"BattleView", "KillerInfoView", "ChangeBagView", "WeaponPickupView"};

/// The HUD on a 4:3, a 16:9 and a 20:9 screen.
class HudLayoutTest : public EngineTest, public testing::WithParamInterface<PixelSize> {
protected:
    HudLayoutTest() : EngineTest({.window = {"Test", GetParam(), true}}) {}

    SceneObject& show(std::string_view name) {
        SceneObject& view =
            instantiate(fmt::format("Prefab/UI/BattleView/{}", name), &UIMgr::getUICanvasByLayer(UILayerType::Game));
        view.visit([](SceneObject& object) {
            // Every part that can be shown is shown, as the desktop and the option panel show them.
            if (object.name() != "Dim" && object.name() != "Mask") object.setActive(true);
        });
        return view;
    }

    static Rect rectOf(const SceneObject& object) { return ui::Placement::of(object).screenRect(); }
};

TEST_P(HudLayoutTest, NoTextIsCutInAnyLanguage) {
    std::vector<SceneObject*> views;
    for (const char* name : kViews) views.push_back(&show(name));
    for (const char* language : kLanguageNames) {
        LocalizationText::SetLanguage(language);
        for (SceneObject* view : views) {
            for (LocalizationLabel* label : view->getAllInChildren<LocalizationLabel>()) label->setText();
        }
        ui::arrangeAll();
        for (SceneObject* view : views) {
            for (const ui::Text* text : view->getAllInChildren<ui::Text>()) {
                const auto* box = text->object().get<ui::Box>();
                const Vec2 room = box ? box->actualSize() : Vec2(0);
                if (text->text.empty() || room.x <= 0) continue;
                const ui::TextLayout& laid = text->layout(room);
                EXPECT_FALSE(laid.cutShort) << language << ": " << text->object().path() << " \"" << text->text << '"';
                EXPECT_GE(laid.fontSize, text->fontSize * 0.75f) << language << ": " << text->object().path();
            }
        }
    }
}

TEST_P(HudLayoutTest, TheHudsPartsLieApartAndOnTheScreen) {
    SceneObject& view = show("BattleView");
    const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    const char* parts[] = {"Panel/GameStatBar",
                           "Panel/KillInfoView",
                           "Panel/ChatView",
                           "Panel/NextStepWeapon",
                           "Panel/HealthView",
                           "Panel/AmmoView",
                           "Panel/WeaponView",
                           "Panel/LeftRightView/Minimap",
                           "Panel/LeftRightView/BtnPause",
                           "Panel/GameStatBar/BtnOpenStat"};
    // The desktop moves the feed and the minimap.
    for (const bool desktop : {false, true}) {
        if (desktop) {
            view.child("Panel/KillInfoView").require<ui::Box>().anchor = {{1, 1}, {1, 1}};
            view.child("Panel/KillInfoView").setLocalPosition({-140, -30, 0});
            view.child("Panel/LeftRightView/Minimap").setLocalPosition({205, -20, 100});
        }
        ui::arrangeAll();
        for (std::size_t i = 0; i < std::size(parts); ++i) {
            const Rect a = rectOf(view.child(parts[i]));
            EXPECT_EQ(a.intersection(screen).size(), a.size()) << parts[i] << " leaves the screen";
            for (std::size_t j = i + 1; j < std::size(parts); ++j) {
                // The statistics button belongs to the bar.
                if (std::string_view(parts[j]).starts_with(parts[i])) continue;
                const Rect b = rectOf(view.child(parts[j]));
                const Vec2 shared = a.intersection(b).size();
                EXPECT_TRUE(shared.x <= 0 || shared.y <= 0)
                    << parts[i] << " and " << parts[j] << (desktop ? " on a desktop" : " on a phone");
            }
        }
    }
}

TEST_P(HudLayoutTest, ThePickUpPromptAndTheTimedBarLeaveThePlayingHudClear) {
    SceneObject& view = show("BattleView");
    view.child("Panel/KillInfoView").require<ui::Box>().anchor = {{1, 1}, {1, 1}};
    view.child("Panel/KillInfoView").setLocalPosition({-140, -30, 0});
    view.child("Panel/LeftRightView/Minimap").setLocalPosition({205, -20, 100});
    SceneObject& prompt = show("WeaponPickupView");
    SceneObject& bar = instantiate("Prefab/UI/Common/GeneralOperationBar/GeneralOperationBar",
                                   &UIMgr::getUICanvasByLayer(UILayerType::Overlay));
    bar.child("Parent").setActive(true);
    ui::arrangeAll();
    const char* hud[] = {"Panel/GameStatBar",
                         "Panel/KillInfoView",
                         "Panel/ChatView",
                         "Panel/NextStepWeapon",
                         "Panel/HealthView",
                         "Panel/AmmoView",
                         "Panel/WeaponView",
                         "Panel/LeftRightView/Minimap",
                         "Panel/LeftRightView/BtnPause"};
    for (const SceneObject* part : {&prompt.child("Card"), &bar.child("Parent")}) {
        for (const char* other : hud) {
            const Vec2 shared = rectOf(*part).intersection(rectOf(view.child(other))).size();
            EXPECT_TRUE(shared.x <= 0 || shared.y <= 0) << part->name() << " and " << other;
        }
    }
    const Vec2 shared = rectOf(prompt.child("Card")).intersection(rectOf(bar.child("Parent"))).size();
    EXPECT_TRUE(shared.x <= 0 || shared.y <= 0);
}

/// While the player waits to come back, the killer panel and its loadout button stand over the HUD that stays: the
/// chat's lines and its input (someone may answer the killer), the readouts and a phone's touch controls.
TEST_P(HudLayoutTest, TheKillerPanelLeavesTheChatAndTheRestOfTheHudClear) {
    SceneObject& view = show("BattleView");
    SceneObject& killer = show("KillerInfoView");
    SceneObject& touch = instantiate("Prefab/UI/UIRootMobile");
    for (SceneObject* control : touch.children()) control->setActive(true);
    ui::arrangeAll();
    std::vector<const SceneObject*> hud;
    for (const char* part :
         {"Panel/ChatView", "Panel/ChatInput", "Panel/HealthView", "Panel/AmmoView", "Panel/WeaponView",
          "Panel/KillInfoView", "Panel/LeftRightView/Minimap", "Panel/GameStatBar"}) {
        hud.push_back(&view.child(part));
    }
    for (const SceneObject* control : touch.children()) {
        if (control->name() != "LookPad" && control->name() != "Stick") hud.push_back(control);
    }
    for (const char* part : {"Card", "BtnChangeBag"}) {
        const Rect panel = rectOf(killer.child(part));
        for (const SceneObject* other : hud) {
            const Vec2 shared = panel.intersection(rectOf(*other)).size();
            EXPECT_TRUE(shared.x <= 0 || shared.y <= 0) << part << " covers " << other->name();
        }
    }
}

TEST_P(HudLayoutTest, APhonesTouchControlsLeaveTheHudClear) {
    SceneObject& view = show("BattleView");
    SceneObject& touch = instantiate("Prefab/UI/UIRootMobile");
    ui::arrangeAll();
    const char* hud[] = {"Panel/GameStatBar",    "Panel/GameStatBar/BtnOpenStat", "Panel/KillInfoView",
                         "Panel/NextStepWeapon", "Panel/LeftRightView/Minimap",   "Panel/LeftRightView/BtnPause"};
    // The look pad and the stick's reach are wide invisible regions; the rest can be seen.
    for (const SceneObject* control : touch.children()) {
        if (control->name() == "LookPad" || control->name() == "Stick" || !control->activeSelf()) continue;
        for (const char* part : hud) {
            const Vec2 shared = rectOf(*control).intersection(rectOf(view.child(part))).size();
            EXPECT_TRUE(shared.x <= 0 || shared.y <= 0) << control->name() << " and " << part;
        }
    }
}

/// At rest the stick's knob stands in the middle of its base, so that a fixed stick looks let go and a floating one
/// comes down with its knob under the finger.
TEST_P(HudLayoutTest, APhonesStickRestsWithItsKnobInTheMiddleOfItsBase) {
    SceneObject& stick = instantiate("Prefab/UI/UIRootMobile").child("Stick");
    for (SceneObject* part : stick.children()) part->setActive(true);
    ui::arrangeAll();
    const Vec2 base = rectOf(stick.child("Base")).center();
    const Vec2 knob = rectOf(stick.child("Knob")).center();
    EXPECT_NEAR(knob.x, base.x, 0.5f);
    EXPECT_NEAR(knob.y, base.y, 0.5f);
}

/// Every touch control that a setting may show, the left fire button too, has a place of its own; of the stick, what
/// a fixed one shows at rest is its base.
TEST_P(HudLayoutTest, APhonesTouchControlsLieApart) {
    SceneObject& touch = instantiate("Prefab/UI/UIRootMobile");
    for (SceneObject* control : touch.children()) control->setActive(true);
    SceneObject& stick = touch.child("Stick");
    for (SceneObject* part : stick.children()) part->setActive(true);
    ui::arrangeAll();
    std::vector<const SceneObject*> controls{&stick.child("Base")};
    for (const SceneObject* control : touch.children()) {
        if (control->name() != "LookPad" && control != &stick) controls.push_back(control);
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Vec2 shared = rectOf(*controls[i]).intersection(rectOf(*controls[j])).size();
            EXPECT_TRUE(shared.x <= 0 || shared.y <= 0) << controls[i]->name() << " and " << controls[j]->name();
        }
    }
}

/// The layout editor's bar covers none of what it places: every touch control, the left fire button too, and the
/// pause button and the minimap can be reached beside it, and so can the readouts.
TEST_P(HudLayoutTest, TheLayoutEditorsBarLeavesEveryControlClear) {
    SceneObject& view = show("BattleView");
    SceneObject& touch = instantiate("Prefab/UI/UIRootMobile");
    for (SceneObject* control : touch.children()) control->setActive(true);
    ui::arrangeAll();
    const Rect bar = rectOf(view.child("CustomUI"));
    const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    EXPECT_EQ(bar.intersection(screen).size(), bar.size());
    std::vector<const SceneObject*> placed{&view.child("Panel/LeftRightView/Minimap"),
                                           &view.child("Panel/LeftRightView/BtnPause")};
    for (const SceneObject* control : touch.children()) {
        if (control->name() != "LookPad" && control->name() != "Stick") placed.push_back(control);
    }
    for (const SceneObject* control : placed) {
        const Vec2 shared = bar.intersection(rectOf(*control)).size();
        EXPECT_TRUE(shared.x <= 0 || shared.y <= 0) << "the bar covers " << control->name();
    }
}

/// A long weapon's picture, a knife's or a sniper's, fills the width that the switcher gives it: that width lies
/// between the arrows, and within the switcher.
TEST_P(HudLayoutTest, TheWeaponSwitchersPicturesLieBetweenItsArrows) {
    SceneObject& switcher = instantiate("Prefab/UI/UIRootMobile").child("WeaponSwitcher");
    const std::vector<SceneObject*>& items = switcher.child("Scroller/Items").children();
    for (SceneObject* item : items) item->setActive(true);
    ui::arrangeAll();
    ASSERT_FALSE(items.empty());
    const Rect whole = rectOf(switcher);
    for (const SceneObject* item : items) {
        const Rect picture = rectOf(*item);
        for (const char* arrow : {"PrevWeapon", "NextWeapon"}) {
            const Vec2 shared = picture.intersection(rectOf(switcher.child(arrow))).size();
            EXPECT_TRUE(shared.x <= 0 || shared.y <= 0) << item->name() << " lies under " << arrow;
        }
        EXPECT_TRUE(picture.x >= whole.x && picture.x + picture.width <= whole.x + whole.width) << item->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         testing::Values(PixelSize{1440, 1080}, PixelSize{1920, 1080}, PixelSize{2400, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

}  // namespace
}  // namespace qv
