#pragma once

#include <string>

#include "engine/core/Tween.h"
#include "game/creatures/Character.h"
#include "game/foundation/config/MonsterPo.h"

namespace qv {

class MonsterDamageHandler;

/// A creature of zombie mode. It hits as hard as the difficulty and the player's kills so far make it, may rage and
/// burn, and at its death scores for the player. Once it is disposed of it asks the battle for another.
class Monster : public Character {
public:
    /// Set by whoever makes it.
    MonsterPo monsterPo;
    Handle<MonsterDamageHandler> monsterDamageHandler;
    std::vector<std::string> atkActionList;
    /// The attack or shout played last.
    std::string atkAction;
    std::string currDieAction = AnimationType::Death;
    bool isRageShout = false;

    void attack(const std::string& action, const SceneObject& target);
    /// Makes it a tenth stronger and healthier, each time.
    void rageShout(const std::string& shoutAction, const SceneObject& target);
    /// The blow of the present attack lands.
    void onHit();
    /// Whether the target stands this near, with no wall between them.
    bool canReach(const SceneObject& target, float range) const;
    /// The same, and within a sector of `angelRange` degrees ahead.
    bool matchAttackRange(const SceneObject& target, float attackRange, int angelRange) const;
    bool isFacing(const SceneObject& target, int angelRange) const;

    void playIdleSound();
    void playAtkSound() { playSound(atkSound); }
    void playHitSound() { playSound(hitSound); }
    void playShoutSound() { playSound(shoutSound); }
    void addFireEffect();

    void die() override;
    void dispose() override;
    void onStep(int type) override;

    void onWake() override;
    void onStart() override;

private:
    void perform(const std::string& action, const SceneObject& target);
    void noteKindOfKill();
    void sendKillInfo();
    void putFireOut();

    double playSoundTime_ = 0;
    bool burning_ = false;
    std::vector<Handle<SceneObject>> fireEffectList_;
    Tween turn_;
};

}  // namespace qv
