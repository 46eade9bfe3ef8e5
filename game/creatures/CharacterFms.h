#pragma once

#include <map>
#include <memory>

#include "game/creatures/ICharacterState.h"

namespace qv {

/// A machine whose states are known by their codes. The code changes before the new state is entered, so a state that
/// changes the machine as it is entered has the last word.
class CharacterFms {
public:
    explicit CharacterFms(Character& character) : character_(character) {}

    /// Keeps a state that is there already; a code without a state class is only logged.
    void registStatus(int type);
    /// `isReset` enters the present state anew. A code that is not registered changes nothing.
    void changeStatus(int type, bool isReset = false, std::span<const int> param = {});
    void update();
    void destory() { states_.clear(); }

    /// Null when it is not registered.
    ICharacterState* getStatus(int type) const;
    int currentState() const { return currentState_; }

private:
    Character& character_;
    std::map<int, std::unique_ptr<ICharacterState>> states_;
    int currentState_ = 0;
};

}  // namespace qv
