#pragma once

#include <span>

namespace qv {

class Character;

/// What a creature's body is doing.
struct CharacterStateType {
    static constexpr int IDLE = 0;
    static constexpr int MOVE = 1;
    static constexpr int HIT = 2;
    static constexpr int DIE = 3;
    static constexpr int ATTACK = 4;
};

/// What a creature intends.
struct AIStateType {
    static constexpr int AI_NOTHING = 100;
    static constexpr int AI_MONSTER_IDLE = 101;
    static constexpr int AI_MONSTER_CHASE = 102;
    static constexpr int AI_MONSTER_ATTACK = 103;
    static constexpr int AI_ROLE_IDLE = 200;
    static constexpr int AI_ROLE_FOLLOW = 201;
    static constexpr int AI_INSECT_IDLE = 301;
};

/// One state of either of a creature's machines.
class ICharacterState {
public:
    explicit ICharacterState(Character& owner) : character(owner) {}
    virtual ~ICharacterState() = default;

    /// Whether it accepts being entered now.
    virtual bool isEnter(std::span<const int> /*param*/) { return true; }
    virtual void enter() {}
    virtual void update() {}
    virtual void exit() {}

protected:
    Character& character;
};

}  // namespace qv
