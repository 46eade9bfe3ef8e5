/*
 * Places, arms and describes the local player, and stops bots for a test. place and arm both go
 * through heroHub, which throws when there is no local player, while describeHero and
 * describePlayer return null so that a report can still be made. The player's event hub is the
 * shared point: place writes its position and rotation, and describeHero reads the same values
 * back. describeHealth differs in that it adds to an object the caller is filling.
 */
#include "engine/navigation/NavAgent.h"
#include "engine/render/Camera.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "kit/bots/Brain.h"
#include "kit/bots/Vitality.h"
#include "kit/damage/Damageable.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "tools/drive/Driver.h"

namespace qv {
namespace {

// Checks the hero and its hub together, so callers get a reference they need not test.
qx_PlayerEventHandler& heroHub() {
    SceneObject* hero = SceneController::heroObject();
    qx_PlayerEventHandler* hub = hero ? hero->get<qx_PlayerEventHandler>() : nullptr;
    if (!hub) throw Error("there is no local player");
    return *hub;
}

}  // namespace

Driver::Json Driver::place(const Json& command) {
    qx_PlayerEventHandler& hub = heroHub();
    if (command.contains("position")) hub.Position.set(toVector(command["position"]));
    if (command.contains("lookAt")) {
        const Camera* camera = Camera::main();
        // The aim is taken from the camera, which may stand apart from the player's own position;
        // without a main camera that position has to do.
        const Vec3 eye = camera ? camera->object().position() : hub.object().position();
        const Vec3 direction = normalized(toVector(command["lookAt"]) - eye);
        // Pitch comes first and is negative upwards, yaw second, both in degrees. For a target 3
        // up and 4 ahead, the direction's y is 3/5 = 0.6, its arcsine is about 36.9 degrees, and
        // the pitch becomes -36.9.
        hub.Rotation.set({-glm::degrees(std::asin(direction.y)), yawOf(direction)});
    }
    return {};
}

/// What the armoury and a respawn do together: each weapon takes its slot of the current loadout, and the player is
/// handed the loadout again, as at a spawn.
Driver::Json Driver::arm(const Json& command) {
    // Called only for its check: it throws when there is no player to arm.
    heroHub();
    SceneController* battle = SceneController::instance.get();
    if (!battle) throw Error("there is no battle");
    WeaponMgr& catalogue = WeaponMgr::getInstance();
    BagWeaponList& bag = PlayerDataMgr::getInstance().getCurbagWeaponList();
    // Weapons are gathered by slot before the loadout is touched, so an unknown one throws and
    // leaves the loadout as it was.
    std::map<int, std::vector<int>> chosen;
    for (const Json& which : command.at("weapons")) {
        const WeaponPo* weapon = which.is_number() ? catalogue.getWeaponById(which.get<int>())
                                                   : catalogue.getWeaponByName(which.get<std::string>());
        if (!weapon) throw Error("no weapon {}", which.dump());
        chosen[weapon->type].push_back(weapon->id);
    }
    // A named slot is replaced whole and the others keep what they had. Two weapons of type 1
    // leave slot 1 with just those two, in the order given.
    for (const auto& [slot, ids] : chosen) bag[slot] = ids;
    battle->setPlayerWeapon();
    return {};
}

// Inactive children are included, so parts that are switched off at the moment are stopped too.
// The count is of objects matched, not of brains or agents found, so an object with neither still
// adds one.
Driver::Json Driver::hold(const Json& command) {
    int held = 0;
    for (SceneObject* object : matches(command.at("path").get<std::string>())) {
        for (Vireon::Brain* brain : object->getAllInChildren<Vireon::Brain>(Inactive::Include))
            brain->setEnabled(false);
        for (NavAgent* agent : object->getAllInChildren<NavAgent>(Inactive::Include)) agent->setEnabled(false);
        ++held;
    }
    return {{"held", held}};
}

Driver::Json Driver::describeHero() {
    SceneObject* hero = SceneController::heroObject();
    const auto* hub = hero ? hero->get<qx_PlayerEventHandler>() : nullptr;
    if (!hub) return nullptr;
    // Pitch and then yaw, in the order that place sets them.
    const Vec2 look = hub->Rotation.get();
    return {{"position", toJson(hero->position())},
            {"look", {look.x, look.y}},
            {"health", hub->Health.get()},
            {"weapon", hub->CurrentWeaponName.get()},
            {"ammo", hub->CurrentWeaponAmmoCount.get()},
            {"reserve", hub->CurrentWeaponClipCount.get()}};
}

Driver::Json Driver::describePlayer() {
    const PlayerDataVo* player = PlayerDataMgr::getInstance().playerDataVo.get();
    if (!player) return nullptr;
    return {{"name", player->name}, {"lv", player->lv}, {"gold", player->gold}, {"banknote", player->banknote}};
}

// An object with both components reports its Vitality, which is written last; one with neither
// gets no "health" field.
void Driver::describeHealth(const SceneObject& object, Json& found) {
    if (const auto* health = object.get<Damageable>()) found["health"] = health->CurrentHealth().value();
    if (const auto* health = object.get<Vireon::Vitality>()) found["health"] = health->health.value();
}

}  // namespace qv
