#pragma once

#include "kit/bots/Senses.h"
#include "kit/damage/qx_DamageInfo.h"

namespace qv {
class NavAgent;
}

namespace qv::Vireon {

class Body;
class GunScript;

/// A bot's mind. Several times a second it looks around and chooses between three things: to hunt, by clues or else by
/// roundabout ways; to fight the enemy in sight, on the move; to hide, while it reloads or when it is badly hurt.
///
/// It shoots only at what it sees, after a moment's reaction, and the better the longer it has held its target.
class Brain : public Component {
public:
    enum class Mood { Hunt, Fight, Hide };

    float runSpeed = 4.4f;
    float fightSpeed = 2.4f;
    float sightRange = 60;
    /// The distance that it likes to fight at.
    float wantedRange = 14;
    /// The least and most seconds from sighting an enemy to the first shot.
    Vec2 reactionTime{0.4f, 0.8f};
    /// Degrees by which a shot may stray: at first sight, and once the aim has settled.
    Vec2 aimError{6, 1.4f};
    float aimSettleTime = 2.5f;

    Handle<GunScript> gunScript;

    Combatant* target() const { return senses_.target(); }

    void noticeHit(const SceneObject* attacker, Tenths healthLeft);
    /// Ends everything that the bot does, and its object a few seconds later. The hit may be null.
    void KillAI(const qx_DamageInfo* hit);

    void onWake() override;
    void onUpdate() override;

protected:
    /// The last step of `KillAI`.
    virtual void onKilled(const qx_DamageInfo*) {}

private:
    void think();
    void change(Mood mood);
    void hunt();
    void fight();
    bool tryToHide();
    void hide();
    void shoot();
    void goTo(Vec3 place, float speed);
    bool hasArrived() const;
    bool isStuck();

    Handle<Combatant> self_;
    Handle<Body> body_;
    Handle<NavAgent> agent_;
    Senses senses_;
    Mood mood_ = Mood::Hunt;
    float reaction_ = 0;
    bool badlyHurt_ = false;
    std::optional<Vec3> followedClue_;
    double nextThought_ = 0;
    /// When the present sidestep, pause or wait in cover ends.
    double nextMove_ = 0;
    double nextHide_ = 0;
    /// Where and when it last made headway.
    Vec3 headwayPlace_ = kZero;
    double headwayTime_ = 0;
};

}  // namespace qv::Vireon
