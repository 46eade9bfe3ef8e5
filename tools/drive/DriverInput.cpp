/*
 * Turns commands into input events, so the game is driven through the same queue a player's
 * devices would feed. type, key, mouse and touch only post their events, which wait for a later
 * frame. click and choose run frames themselves, because each press must be taken in before the
 * next step. Before a click is posted, the target is scrolled into view and checked for anything
 * covering it, so a click that could not land is reported as an error.
 */
#include "engine/input/Input.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Ui.h"
#include "game/foundation/Main.h"
#include "tools/drive/Driver.h"

namespace qv {
namespace {

/// Apart from the ids that scripts give their own fingers.
constexpr int kClickingFinger = 1000;

// A key of the wrong JSON type throws in get, before the search; a key that is not in the table
// throws here, with the kind in the message.
template <class Key, class Value>
Value lookUp(const std::map<Key, Value>& table, const Driver::Json& key, std::string_view kind) {
    const auto found = table.find(key.get<Key>());
    if (found == table.end()) throw Error("there is no {} {}", kind, key.dump());
    return found->second;
}

// Several objects may share a path, such as hidden copies of a panel, so inactive matches are
// passed over and the first active one in tree order is taken.
SceneObject& firstActive(const std::string& path) {
    for (SceneObject* match : Driver::matches(path)) {
        if (match->active()) return *match;
    }
    throw Error("nothing active matches \"{}\"", path);
}

/// Scrolls to the object, as a player would, and makes sure that a press there lands on it or on its control.
Vec2 reachableMiddle(SceneObject& target) {
    // Layout is brought up to date first, since the scrolling and the rectangle below depend on
    // where things now lie.
    ui::arrangeAll();
    auto* list = target.getInParents<ui::ScrollList>();
    // Only what lies in the list's content is scrolled to; other parts of the list, outside that
    // content, do not move with it.
    if (list && target.isWithin(list->content->object())) list->reveal(target);
    const Vec2 middle = ui::Placement::of(target).screenRect().center();
    const SceneObject* hit = ui::objectAt(middle);
    if (!hit) throw Error("{} takes no click", target.path());
    const auto* control = target.getInParents<ui::Control>();
    // When the target belongs to a control, a hit anywhere in that control will do: a click aimed
    // at a button's label passes even if the button's background is what was hit. Otherwise the
    // hit must be the target or something inside it.
    if (!hit->isWithin(control ? control->object() : target)) throw Error("{} covers {}", hit->path(), target.path());
    return middle;
}

}  // namespace

void Driver::clickOn(SceneObject& target) {
    // The frame run below may destroy the target, so it is held by a handle, and its path is
    // copied now for the error message.
    const Handle<SceneObject> kept = target;
    const std::string path = target.path();
    // Input that was posted before, such as the key that frees the cursor, comes first.
    runFrames(1);
    if (!kept || !kept->active()) throw Error("{} has gone", path);
    if (Main::isPC() && Input::cursorCaptured()) throw Error("the cursor is captured");

    const Vec2 middle = reachableMiddle(target);
    // Press and release each get a frame of their own, so the game sees the button down before it
    // comes up. Both use the point measured beforehand, so the target may vanish after the press.
    for (const bool down : {true, false}) {
        if (Main::isPC()) {
            Input::post(PointerEvent{middle});
            Input::post(KeyEvent{Key::MouseLeft, down});
        } else {
            Input::post(TouchEvent{kClickingFinger, down ? TouchPhase::Began : TouchPhase::Ended, middle});
        }
        runFrames(1);
    }
}

Driver::Json Driver::click(const Json& command) {
    clickOn(firstActive(command.at("path")));
    return {};
}

Driver::Json Driver::choose(const Json& command) {
    // Kept as a handle because clicking runs frames, in which the drop-down could go away.
    const Handle<ui::DropDown> dropDown = firstActive(command.at("path")).require<ui::DropDown>();
    const int index = command.at("index");
    if (index < 0 || index >= std::ssize(dropDown->options())) throw Error("there is no entry {}", index);
    // No row means the list is still closed: a click on the drop-down opens it, and the row is
    // then asked for again.
    if (!dropDown->revealRow(index)) clickOn(dropDown->object());
    SceneObject* row = dropDown->revealRow(index);
    if (!row) throw Error("the list did not open");
    clickOn(*row);
    return {};
}

Driver::Json Driver::type(const Json& command) {
    Input::post(TextEvent{command.at("text")});
    return {};
}

Driver::Json Driver::key(const Json& command) {
    const std::string name = command.at("name");
    const std::optional<Key> named = keyNamed(name);
    if (!named) throw Error("there is no key \"{}\"", name);
    // One change of the key only: to hold it, send "down" true, step some frames, then send "down"
    // false.
    Input::post(KeyEvent{*named, command.at("down")});
    return {};
}

Driver::Json Driver::mouse(const Json& command) {
    static const std::map<int, Key> kButtons = {{1, Key::MouseLeft}, {2, Key::MouseMiddle}, {3, Key::MouseRight}};
    if (command.contains("x") || command.contains("y")) {
        // A coordinate left out keeps its last value: with the mouse at (400, 300), an x of 500
        // alone moves it to (500, 300). The move is posted ahead of the button, so the press falls
        // at the new place.
        const Vec2 last = Input::mousePosition();
        Input::post(PointerEvent{{command.value("x", last.x), command.value("y", last.y)}});
    }
    Input::post(MotionEvent{{command.value("dx", 0.f), command.value("dy", 0.f)}});
    Input::post(WheelEvent{command.value("wheel", 0.f)});
    if (command.contains("button")) {
        Input::post(KeyEvent{lookUp(kButtons, command["button"], "button"), command.at("down")});
    }
    return {};
}

Driver::Json Driver::touch(const Json& command) {
    static const std::map<std::string, TouchPhase> kPhases = {
        {"down", TouchPhase::Began}, {"move", TouchPhase::Moved}, {"up", TouchPhase::Ended}};
    const int id = command.at("id");
    // A finger already on the screen supplies the coordinates left out, so "up" with only an id
    // lifts it where it was last seen. A new finger has no such place and starts from 0, 0.
    const auto known = std::ranges::find(Input::touches(), id, &Touch::id);
    const Vec2 last = known == Input::touches().end() ? Vec2(0) : known->position;
    Input::post(TouchEvent{
        id, lookUp(kPhases, command.at("phase"), "phase"), {command.value("x", last.x), command.value("y", last.y)}});
    return {};
}

}  // namespace qv
