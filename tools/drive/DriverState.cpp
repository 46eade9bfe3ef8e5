/*
 * Answers driver commands with JSON: a search for scene objects by path, a snapshot of the game,
 * and access to one stored setting. The search settles the UI layout first, because the rectangles
 * and pointer tests added to its matches are read from that layout. The setting command writes
 * before it reads, so its answer shows what the store then holds.
 */
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Gui.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Ui.h"
#include "kit/events/qx_Gameplay.h"
#include "net/Client.h"
#include "tools/drive/Driver.h"

namespace qv {
namespace {

// Integers also count as numbers, so they are tested first: 3 is stored as an int, 3.5 as a float.
// What is no number must be a string; true or null makes the conversion throw.
SettingsStore::Value toStored(const Driver::Json& value) {
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number()) return value.get<float>();
    return value.get<std::string>();
}

/// Whether no running group at or above it hides it from the pointer.
bool takesPointer(const SceneObject& object) {
    // The walk starts at the object itself, and one running group that refuses the pointer settles
    // the answer, whatever the groups above it say.
    for (const SceneObject* above = &object; above; above = above->parent()) {
        for (const auto* group : above->getAll<ui::Group>()) {
            if (group->running() && !group->takesPointer) return false;
        }
    }
    return true;
}

void describeUi(const SceneObject& object, Driver::Json& found) {
    // Without a canvas among its parents an object gets none of these keys, so a missing "rect"
    // means that it is not laid out as UI.
    if (!object.getInParents<ui::Canvas>()) return;
    const ui::Placement placement = ui::Placement::of(object);
    const Rect rect = placement.screenRect();
    found["rect"] = {rect.x, rect.y, rect.width, rect.height};
    found["takesPointer"] = takesPointer(object);
    if (const auto* field = object.get<ui::InputField>()) found["text"] = field->text();
    if (const auto* text = object.get<ui::Text>()) {
        // Replaces the input field's text when one object has both components.
        found["text"] = text->text;
        found["cutShort"] = text->layout(placement.area.size()).cutShort;
    }
}

}  // namespace

Driver::Json Driver::find(const Json& command) {
    ui::arrangeAll();
    Json objects = Json::array();
    for (const SceneObject* object : matches(command.at("path").get<std::string>())) {
        // The reference points into the array and stays good because nothing is appended until the
        // next round.
        Json& found = objects.emplace_back(Json{{"path", object->path()},
                                                {"active", object->active()},
                                                {"layer", object->layer()},
                                                {"position", toJson(object->position())},
                                                {"components", Json::array()}});
        for (const auto& component : object->components()) found["components"].push_back(component->className());
        describeUi(*object, found);
        describeShots(*object, found);
        describeHealth(*object, found);
    }
    return {{"objects", objects}};
}

Driver::Json Driver::state(const Json&) {
    Json answer;
    answer["frame"] = Time::frame();
    answer["time"] = Time::now();
    answer["timeScale"] = Time::scale();
    answer["scene"] = Scenes::current();
    answer["errors"] = log::errorCount();
    answer["phase"] = phase();
    answer["battle"] = describeBattle();

    answer["hero"] = describeHero();

    answer["player"] = describePlayer();

    // The key is present even outside a room, as null.
    answer["room"] = nullptr;
    if (const net::Client& client = net::client(); client.room()) {
        answer["room"] = {{"name", client.room()->name},
                          {"players", client.playerCount()},
                          {"id", client.localId()},
                          {"isMaster", client.isMaster()},
                          {"playsMaster", qx_Gameplay::IsMaster()},
                          {"region", static_cast<int>(client.region())}};
    }

    answer["players"] = describePlayers();
    answer["clock"] = describeClock();
    answer["chat"] = describeChat();

    answer["labels"] = Json::array();
    for (const ui::Gui::Drawing& drawing : ui::Gui::drawings()) {
        if (!drawing.text.empty()) answer["labels"].push_back(drawing.text);
    }

    answer["drawn"] = {{"triangles", Graphics::drawn().triangles}, {"drawCalls", Graphics::drawn().drawCalls}};
    return answer;
}

Driver::Json Driver::store(const Json& command) {
    const std::string key = command.at("key");
    // Without "value" this is a plain read; a refused write throws before anything is read back.
    if (command.contains("value") && !Device::settings().set(key, toStored(command["value"]))) {
        throw Error("the settings store refused the value");
    }
    const SettingsStore::Value* stored = Device::settings().find(key);
    // The visit turns whichever type is stored into JSON; a key that is not in the store gives
    // null.
    return {{"value", stored ? std::visit([](const auto& value) { return Json(value); }, *stored) : Json()}};
}

}  // namespace qv
