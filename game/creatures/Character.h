#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/core/SceneObject.h"
#include "game/creatures/CharacterFms.h"
#include "game/foundation/config/InsectPo.h"
#include "kit/events/qx_Timer.h"

namespace qv {

class Animator;
class LodGroup;
class MapItem;
class MovableComp;
class NavAgent;
class NavObstacle;
class SkinnedMeshRenderer;
class SoundSource;

/// A creature's gait, as its animator knows it.
struct CharacterMoveSubType {
    static constexpr int NONE = 0;
    static constexpr int WALK = 1;
    static constexpr int RUN = 2;
};

/// The names of the animator's states and parameter that the code relies on.
struct AnimationType {
    static constexpr const char* Hit = "Hit";
    static constexpr const char* Shout = "Shout";
    static constexpr const char* Death = "Death";
    static constexpr const char* Death_Shooting = "Death_Shooting";
    static constexpr const char* PARAMETERS_MOVESUBTYPE = "MoveSubType";
};

/// A monster, an insect or a companion: a body machine that is stepped every frame, and an AI machine that is stepped
/// five times a second. It moves by its navigation agent, or else by its scripted mover; whatever it lacks is skipped.
/// A subclass that overrides a callback calls this class's first.
class Character : public Component {
public:
    /// Whom a companion follows.
    Handle<SceneObject> master;
    bool isDie = false;

    Handle<Animator> animator;
    Handle<LodGroup> lodGroup;
    /// Of the nearest level of detail.
    std::vector<Handle<SkinnedMeshRenderer>> meshRenderers;
    Handle<SoundSource> audioSource;
    /// Enabled only while it follows a path.
    Handle<NavAgent> navMeshAgent;
    Handle<MovableComp> movableComp;
    Handle<MapItem> mapItem;
    /// Both are gone once it has been disposed of.
    std::unique_ptr<CharacterFms> fms;
    std::unique_ptr<CharacterFms> aiFms;

    MoveType moveType = MoveType::Crawl;
    /// For a jumping insect or a dragonfly, the seconds that one hop or flight takes.
    float walkSpeed = 1.5f;
    float runSpeed = 3;
    float runAnimationSpeed = 1;
    Vec3 moveDirect = kZero;
    Vec3 targetPoint = kZero;
    int moveSubType = CharacterMoveSubType::RUN;

    std::vector<const Sound*> walkStepSounds;
    std::vector<const Sound*> runStepSounds;
    const Sound* idleSound = nullptr;
    const Sound* atkSound = nullptr;
    const Sound* hitSound = nullptr;
    const Sound* shoutSound = nullptr;

    float chaseDist = 25;
    float atkRange = 3;
    /// How much further than `atkRange` a blow reaches.
    float damegePlusRange = 0;
    float damage = 0.1f;

    virtual void SetPosition(Vec3 position) { object().setPosition(position); }
    virtual void die();
    virtual void dispose();
    /// A footfall in this gait.
    virtual void onStep(int type);

    void playAnimation(std::string_view animationName, float transitionDuration);
    void playIdle() { showGait(CharacterMoveSubType::NONE); }
    void showGait(int gait);

    /// False when there is no path. During a hit reaction it does nothing, and says true.
    bool runToPoint(Vec3 targetPos, float speed);
    void runStop();
    /// Stops where it is, without changing the body's state.
    void halt();
    bool isFindRoadOver() const;
    bool hasPathTo(Vec3 point) const;
    /// Each starts one leg to a place drawn by chance, if it finds one.
    void doPatrol();
    void doFreeMove();

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

protected:
    void startAI(std::initializer_list<int> states, int first);
    /// At the pitch of the time scale.
    void playSound(const Sound* sound);

private:
    void findRenderers();
    void setFollowingPath(bool following);
    bool moveByScript(float speed);

    /// Keeps others from walking through it while it stands.
    Handle<NavObstacle> obstacle_;
    double aiTime_ = 0;
    qx_Timer blockedRetry_;
};

}  // namespace qv
