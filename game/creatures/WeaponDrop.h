#pragma once

namespace qv {

class SceneObject;
struct WeaponPo;

/// Makes a dead bot or monster drop a catalogue weapon, fully loaded, through its item dropper. False when there is no
/// weapon, no dropper or no such item in this battle.
bool dropWeapon(const SceneObject& creature, const WeaponPo* weapon);

}  // namespace qv
