#pragma once

#include <optional>

#include "kit/bots/Combatant.h"

namespace qv::Vireon {

/// Whether nothing of the level lies between two points.
bool isInPlainSight(Vec3 from, Vec3 to);

/// What a bot knows of its enemies: the one it has in sight, and the last place that gave one away.
class Senses {
public:
    /// Looks and listens. The enemy in sight is kept unless another is much nearer.
    void scan(const Combatant& self, float sightRange);
    /// A hit tells where it came from.
    void notePain(Vec3 from);

    /// Null when there is none in sight.
    Combatant* target() const { return target_.get(); }
    /// The part of the target that can be seen: its chest, or else its head.
    Vec3 aimPoint() const;
    /// For how long the target has been in sight without a break.
    float secondsInSight() const;

    /// Where the chest of an enemy was last seen, heard or felt to be. It fades after a while.
    const std::optional<Vec3>& clue() const { return clue_; }
    float clueAge() const;
    void dropClue() { clue_.reset(); }

private:
    void look(const Combatant& self, float sightRange);
    void listen(const Combatant& self);
    void noteClue(Vec3 place);

    Handle<Combatant> target_;
    bool seesHeadOnly_ = false;
    double sightedAt_ = 0;
    std::optional<Vec3> clue_;
    double clueTime_ = 0;
    double listenedAt_ = 0;
};

}  // namespace qv::Vireon
