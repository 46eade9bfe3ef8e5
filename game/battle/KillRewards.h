#pragma once

#include <string>

#include "game/foundation/data/KillInfoVo.h"

namespace qv {

class SceneObject;

/// What the local player gets for a kill, whoever the victim was.
namespace killRewards {

/// The kill feed's name for what the local player killed with: the source's own tip, or else the weapon in hand.
std::string playersWeapon(const SceneObject& source);
bool isExplosive(std::string_view weapon);

/// Counts a kill of a player or a bot, with its headshot, revenge and streak, and shows their tips.
void creditPlayer(const KillInfoVo& kill);
/// Counts a kill and lengthens the streak, with the tip `points`.
void countKill(const std::string& points, bool headshot);
/// Shows a kill's tip of that size and place: a kill's points, its revenge or its streak, each kind apart from the
/// tips of its kind shown in the same frame.
void showTip(const std::string& text, int fontSize, int offset);

}  // namespace killRewards
}  // namespace qv
