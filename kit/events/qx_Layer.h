#pragma once

#include "engine/core/Layers.h"

/// The object layers of a battle, and the masks that casts choose them by.
namespace qv::qx_Layer {

inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int Ground = 8;
inline constexpr int Effect = 9;
inline constexpr int Mapsystem = 10;
/// The bots' hit boxes.
inline constexpr int CPU = 11;
inline constexpr int Building = 12;
/// The monsters' hit colliders.
inline constexpr int Monster = 13;
inline constexpr int Props = 14;
inline constexpr int Tree = 15;
inline constexpr int BigProps = 16;
inline constexpr int MovableObject = 21;
inline constexpr int Ragdoll = 22;
inline constexpr int RemotePlayer = 23;
/// Stops bodies but not shots: fences and a map's boundary.
inline constexpr int IgnoreBullets = 24;
inline constexpr int Enemy = 25;
inline constexpr int Pickup = 26;
inline constexpr int Trigger = 27;
inline constexpr int MovingPlatform = 28;
inline constexpr int Debris = 29;
inline constexpr int LocalPlayer = 30;
/// The first-person weapon, which a camera of its own draws.
inline constexpr int Weapon = 31;

/// All that a shot or a blast can meet.
inline constexpr LayerMask IgnoreWalkThru =
    ~LayerMask::of(IgnoreRaycast, Water, IgnoreBullets, Pickup, Trigger, Debris);
/// What stops the local player's shots.
inline constexpr LayerMask BulletBlockers = IgnoreWalkThru & ~LayerMask::of(LocalPlayer, Weapon);
/// What stands in the way of the local player's sight.
inline constexpr LayerMask ExternalBlockers = BulletBlockers & ~LayerMask::of(Ragdoll);
/// The level without those who move in it.
inline constexpr LayerMask Scenery = ExternalBlockers & ~LayerMask::of(CPU, Monster, RemotePlayer, Enemy);

}  // namespace qv::qx_Layer
