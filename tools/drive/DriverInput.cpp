#include "engine/input/Input.h"
#include "tools/drive/Driver.h"

namespace qv {
namespace {

template <class Key, class Value>
Value lookUp(const std::map<Key, Value>& table, const Driver::Json& key, std::string_view kind) {
    const auto found = table.find(key.get<Key>());
    if (found == table.end()) throw Error("there is no {} {}", kind, key.dump());
    return found->second;
}

}  // namespace

Driver::Json Driver::click(const Json&) {
    throw Error("there is nothing to click");
}

Driver::Json Driver::choose(const Json&) {
    throw Error("there is nothing to choose from");
}

Driver::Json Driver::type(const Json& command) {
    Input::post(TextEvent{command.at("text")});
    return {};
}

Driver::Json Driver::key(const Json& command) {
    const std::string name = command.at("name");
    const std::optional<Key> named = keyNamed(name);
    if (!named) throw Error("there is no key \"{}\"", name);
    Input::post(KeyEvent{*named, command.at("down")});
    return {};
}

Driver::Json Driver::mouse(const Json& command) {
    static const std::map<int, Key> kButtons = {{1, Key::MouseLeft}, {2, Key::MouseMiddle}, {3, Key::MouseRight}};
    if (command.contains("x") || command.contains("y")) {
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
    const auto known = std::ranges::find(Input::touches(), id, &Touch::id);
    const Vec2 last = known == Input::touches().end() ? Vec2(0) : known->position;
    Input::post(TouchEvent{
        id, lookUp(kPhases, command.at("phase"), "phase"), {command.value("x", last.x), command.value("y", last.y)}});
    return {};
}

}  // namespace qv
