#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "kit/damage/Tenths.h"

namespace qv {

enum class DamageType { Unknown, KillZone, Fall, Impact, Bullet, Explosion };

/// How a bullet or a blast delivers a hit: as a record to the damage handler, as a bare amount to the object, or both.
enum class DamageMode { None, DamageHandler, OrrinMessage, Both };

/// For content, which names them as they are spelt here.
std::vector<std::pair<std::string_view, DamageMode>> fieldNames(DamageMode);

/// One hit.
struct qx_DamageInfo {
    static constexpr int kNoTeam = -1;

    qx_DamageInfo() = default;
    qx_DamageInfo(Tenths amount, SceneObject* source, DamageType type = DamageType::Unknown)
        : qx_DamageInfo(amount, source, source, type) {}
    qx_DamageInfo(Tenths amount, SceneObject* source, SceneObject* originalSource, DamageType type)
        : Damage(amount), Source(source), OriginalSource(originalSource), Type(type) {}

    void SetDamageInfo(Tenths amount, SceneObject* source, DamageType type, int teamNumber) {
        *this = {amount, source, type};
        SourceTeamNumber = teamNumber;
    }

    Tenths Damage;
    /// What dealt the hit: a shooter, a blast, a fire.
    Handle<SceneObject> Source;
    /// Who set that off: the thrower of the grenade.
    Handle<SceneObject> OriginalSource;
    DamageType Type = DamageType::Unknown;
    int SourceTeamNumber = kNoTeam;
};

}  // namespace qv
