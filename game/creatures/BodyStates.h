#pragma once

#include "game/creatures/ICharacterState.h"

/// The states of a creature's body. They drive its animation, and hand back to the AI when an action ends.
/// The last three are for monsters only.
namespace qv {

class CharacterIdle : public ICharacterState {
public:
    using ICharacterState::ICharacterState;
    void enter() override;
};

/// Shows the gait, and ends on arrival.
class CharacterMove : public ICharacterState {
public:
    using ICharacterState::ICharacterState;
    void update() override;
    void exit() override;
};

/// A flinch that lasts as long as its clip. An idle monster comes out of it chasing, seen the player or not.
class CharacterHit : public ICharacterState {
public:
    using ICharacterState::ICharacterState;
    void enter() override;
    void update() override;

private:
    void recover();

    bool curAnimationHit_ = false;
};

class CharacterDie : public ICharacterState {
public:
    using ICharacterState::ICharacterState;
    void enter() override;
};

/// Chooses one attack after another while the player is in reach. The blow is dealt by the clip's event.
class CharacterAttack : public ICharacterState {
public:
    using ICharacterState::ICharacterState;
    void update() override;

private:
    double atkTime_ = 0;
};

}  // namespace qv
