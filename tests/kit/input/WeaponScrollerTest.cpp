/*
 * Checks that the weapon switcher shows the weapon in hand and that swipes and taps on it ask for
 * another. A touch goes through the scroller to the hub's SetWeaponByName, which Arsenal answers
 * by noting the request and wielding at once; the finished SetWeapon then changes the item shown.
 * Tests compare the noted requests and the active items.
 */
#include "kit/input/WeaponScroller.h"

#include "engine/input/Input.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Ui.h"
#include "kit/events/qx_FPPlayerEventHandler.h"
#include "kit/input/Controls.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// Wields weapons by name, ending each change as a weapon handler does.
class Arsenal : public Component {
public:
    void onWake() override {
        // The hub must already be on the object when this runs, so it has to be added before
        // Arsenal, as the fixture does.
        auto& hub = *object().get<qx_PlayerEventHandler>();
        hub.CurrentWeaponName.bindField(this, current);
        hub.SetWeaponByName.bind(this, [this, &hub](const std::string& name) {
            requests.push_back(name);
            wield(hub, name);
            return true;
        });
    }

    void wield(qx_PlayerEventHandler& hub, const std::string& name) {
        // The name changes before the activity starts and stops, so whoever reacts to the change
        // reads the new weapon through the bound field.
        current = name;
        hub.SetWeapon.forceStart(1);
        hub.SetWeapon.forceStop();
    }

    std::string current;
    std::vector<std::string> requests;
};

class WeaponScrollerTest : public EngineTest {
protected:
    WeaponScrollerTest() {
        Controls::setTouchScreen(true);
        SceneObject& rig = SceneObject::create("Player");
        hub = &rig.add<qx_FPPlayerEventHandler>();
        arsenal = &rig.add<Arsenal>();
        SceneObject& hud = build(R"({name: Hud, components: [Canvas], children: [{name: Switcher,
            components: [Box: {anchor: TopRight, size: [300, 120]}, WeaponScroller: {items: Items, swipeDistance: 60}],
            children: [{name: Items, children: [{name: Glock}, {name: Knife}, {name: M4}]}]}]})");
        scroller = hud.child("Switcher").get<WeaponScroller>();
        items = &hud.child("Switcher/Items");
        step();
    }

    ~WeaponScrollerTest() override { Controls::setTouchScreen(false); }

    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (const SceneObject* item : items->children()) {
            if (item->activeSelf()) names.push_back(item->name());
        }
        return names;
    }

    // Press, move and lift each get a frame. With 0 pixels the finger never leaves its place,
    // which makes a tap.
    void swipe(float pixels) {
        ui::arrangeAll();
        const Vec2 middle = ui::Placement::of(scroller->object()).screenRect().center();
        Input::post(TouchEvent{1, TouchPhase::Began, middle});
        step();
        Input::post(TouchEvent{1, TouchPhase::Moved, middle + Vec2(pixels, 0)});
        step();
        Input::post(TouchEvent{1, TouchPhase::Ended, middle + Vec2(pixels, 0)});
        step();
    }

    qx_FPPlayerEventHandler* hub = nullptr;
    Arsenal* arsenal = nullptr;
    WeaponScroller* scroller = nullptr;
    SceneObject* items = nullptr;
};

TEST_F(WeaponScrollerTest, ShowsTheCurrentWeaponAndSwipesOrTapsThroughThoseHeld) {
    EXPECT_TRUE(shown().empty());
    arsenal->wield(*hub, "M4");
    EXPECT_EQ(shown(), std::vector<std::string>{"M4"});
    arsenal->wield(*hub, "Glock");
    EXPECT_EQ(shown(), std::vector<std::string>{"Glock"});

    const float unit = ui::Placement::of(scroller->object()).pixelsPerUnit();
    // A drag of 80 units is beyond the swipeDistance of 60. It asks for M4, the other weapon
    // wielded so far, and not for Knife.
    swipe(-80 * unit);
    EXPECT_EQ(arsenal->requests, std::vector<std::string>{"M4"});
    EXPECT_EQ(shown(), std::vector<std::string>{"M4"});
    swipe(0);
    EXPECT_EQ(arsenal->requests, (std::vector<std::string>{"M4", "Glock"})) << "a tap goes to the next, round";
    // At 20 units the drag falls short of 60, so it still sends a request, as a tap does.
    swipe(20 * unit);
    EXPECT_EQ(arsenal->requests.size(), 3u) << "a short drag is a tap";

    scroller->hideWeaponItem();
    EXPECT_TRUE(shown().empty());
    // The swipe is long enough to count, so the unchanged total of 3 comes from the hidden item.
    swipe(-80 * unit);
    EXPECT_EQ(arsenal->requests.size(), 3u) << "nothing held is left to go to";
    // No item bears this name, so every item stays hidden.
    arsenal->wield(*hub, "None");
    EXPECT_TRUE(shown().empty());
}

}  // namespace
}  // namespace qv
