/*
 * Sets up a level for play without a connection: it switches to offline mode, makes this client
 * the master, and brings in one local player at a random spawn point. Everything happens once, in
 * onStart, and the order matters, since existing players are switched off before the chosen one is
 * switched on or created. If the client is already connected, the component disables itself and
 * changes nothing else.
 */
#include "game/match/qx_MPSinglePlayerTest.h"

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/match/qx_MPMaster.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "kit/spawning/qx_SpawnPoint.h"
#include "net/Client.h"

namespace qv {

EnumNames<qx_MPSinglePlayerTest::SpawnMode> fieldNames(qx_MPSinglePlayerTest::SpawnMode) {
    return {{"Scene", qx_MPSinglePlayerTest::SpawnMode::Scene}, {"Prefab", qx_MPSinglePlayerTest::SpawnMode::Prefab}};
}

QV_COMPONENT(qx_MPSinglePlayerTest, Component) {
    fields.add("LocalPlayer", &qx_MPSinglePlayerTest::LocalPlayer)
        .add("LocalPlayerPrefab", &qx_MPSinglePlayerTest::LocalPlayerPrefab)
        .add("m_SpawnMode", &qx_MPSinglePlayerTest::m_SpawnMode);
}

void qx_MPSinglePlayerTest::onStart() {
    if (net::client().connected()) {
        log::warning(
            "Warning ({}) This script should not be used when connected. Disabling self. (Did you forget to "
            "disable a qx_MPSinglePlayerTest object in a multiplayer map?)",
            object().name());
        setEnabled(false);
        return;
    }
    net::client().setOfflineMode(true);
    qx_Gameplay::IsMultiplayer = false;
    qx_Gameplay::setMaster(true);
    // Clears away all players found in the level. LocalPlayer may be among them, which is why
    // Scene mode activates it again below.
    for (qx_PlayerEventHandler* player : World::findComponents<qx_PlayerEventHandler>()) {
        player->object().root().setActive(false);
    }
    for (qx_MPMaster* master : World::findComponents<qx_MPMaster>()) {
        // Compares objects and not components, so a master that shares this object stays active;
        // switching it off would switch this component off too.
        if (&master->object() != &object()) master->object().setActive(false);
    }
    GlobalEvents::DisableMultiplayerGUI.emit();
    const qx_SpawnPoint* point = qx_SpawnPoint::randomPoint();
    SceneObject* player = nullptr;
    if (m_SpawnMode == SpawnMode::Scene) {
        if (!LocalPlayer) return;
        player = LocalPlayer.get();
        player->setActive(true);
        // Without a spawn point the scene's player stays where the level put it.
        if (!point) return;
        player->setPosition(point->object().position());
    } else {
        if (!LocalPlayerPrefab) return;
        // Without a spawn point the copy stands where its template puts it.
        player = point ? &instantiate(*LocalPlayerPrefab, point->object().position(), point->object().rotation())
                       : &instantiate(*LocalPlayerPrefab);
    }
    if (!point) return;
    if (qx_PlayerEventHandler* hub = player->getInChildren<qx_PlayerEventHandler>()) {
        const Vec3 euler = point->object().eulerAngles();
        // The view direction goes through the hub, with pitch and yaw taken from the spawn point
        // and its roll left out. In Scene mode this is the only place where the point's rotation
        // is applied.
        hub->Rotation.set({euler.x, euler.y});
    }
}

}  // namespace qv
