#pragma once

#include "game/creatures/ICharacterState.h"

/// The states of a creature's mind. They decide where it goes, and move it through the character's own operations.
namespace qv {

/// The mind of the dead.
class AINothing : public ICharacterState {
public:
    using ICharacterState::ICharacterState;
};

/// Patrols until the player is near and in front of it.
class AIMonsterIdle : public ICharacterState {
public:
    using ICharacterState::ICharacterState;
    void enter() override;
    void update() override;

private:
    void doPatrol();
};

/// Runs at the player until it is in reach or far away.
class AIMonsterChase : public ICharacterState {
public:
    using ICharacterState::ICharacterState;
    void update() override;
};

/// Leaves the fight to the body.
class AIMonsterAttack : public ICharacterState {
public:
    using ICharacterState::ICharacterState;
    void enter() override;
};

/// A companion waits until its master walks off.
class AIRoleIdle : public ICharacterState {
public:
    using ICharacterState::ICharacterState;
    void enter() override;
    void update() override;
};

/// A companion runs after its master, or is put beside one that is far ahead.
class AIRoleFollow : public ICharacterState {
public:
    using ICharacterState::ICharacterState;
    void update() override;
};

/// Wanders for ever.
class AIInsectIdle : public ICharacterState {
public:
    using ICharacterState::ICharacterState;
    void enter() override;
    void update() override;
};

}  // namespace qv
