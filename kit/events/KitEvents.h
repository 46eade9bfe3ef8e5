#pragma once

#include <string>

#include "engine/core/Signal.h"
#include "kit/events/ObjectEvent.h"
#include "kit/spawning/Placement.h"

namespace qv {

class ItemPickup;

/// An item that the master has thrown into the level.
struct ItemDrop {
    std::string itemType;
    /// Where it comes to rest.
    Vec3 position = kZero;
    float yaw = 0;
    Handle<SceneObject> dropper;
    /// The id of the pick-up that it becomes.
    int id = 0;
    int units = 0;
};

/// Events that anyone may raise and anyone may hear; through them the kit reaches a match that it does not know.
struct GlobalEvents {
    /// The target, the source if any, and the amount, which is negative for healing.
    static inline Signal<SceneObject&, SceneObject*, float> TransmitDamage;
    static inline Signal<SceneObject&> TransmitKill;
    static inline Signal<SceneObject&, const Placement&> TransmitRespawn;
    static inline Signal<const ItemDrop&> TransmitDropItem;
    /// A pick-up has been enabled.
    static inline Signal<ItemPickup&> TransmitPickupRespawn;
    /// A dropped pick-up has come into being.
    static inline Signal<ItemPickup&> RegisterPickup;
    /// A line for the display of one player.
    static inline Signal<SceneObject&, const std::string&> HUDText;
    /// A line, and whether it goes to the other players too.
    static inline Signal<const std::string&, bool> ChatMessage;
    static inline Signal<> ClearChat;
    static inline Signal<> Disconnected;
    static inline Signal<> DisableMultiplayerGUI;
};

/// Events that are addressed to one object.
struct ObjectEvents {
    /// Tells a new projectile, blast or fire who is to blame for it.
    static inline ObjectEvent<SceneObject*> SetSource;
    /// Damage as a bare amount, for what has no use for a record.
    static inline ObjectEvent<float> Damage;
    /// Tells a muzzle flash of a shot.
    static inline ObjectEvent<> Shoot;
    /// Online, the local player has walked into this body: the direction and the point of contact.
    static inline ObjectEvent<Vec3, Vec3> Push;
    /// The local player has used this switch on a client that is not the master.
    static inline ObjectEvent<> ClientTryInteract;
};

}  // namespace qv
