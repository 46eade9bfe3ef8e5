#pragma once

#include "engine/core/Component.h"

namespace qv {

class Character;

/// On a creature's model: passes its clips' events, a blow landing and a footfall, on to the creature.
class CharacterEvent : public Component {
public:
    void onStart() override;

private:
    void onHit() const;

    Handle<Character> character_;
};

}  // namespace qv
