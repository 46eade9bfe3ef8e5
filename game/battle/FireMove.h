#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qv {

class Collider;
class SoundSource;
class Template;

/// An incendiary's fire. It spreads flames along the ground and up walls in a ring of spokes, and burns whatever is
/// near its middle, through walls too, however far the flames have got.
class FireMove : public Component {
public:
    /// Names who is to blame for its damage.
    void SetSource(SceneObject* source) { originalSource_ = source; }
    /// Lays out a further set of spokes, of that many steps.
    void attack(int level);

    SceneObject& Source() const { return object(); }
    /// The fire itself until it is set.
    SceneObject& OriginalSource() const { return originalSource_ ? *originalSource_ : object(); }

    void onWake() override;
    void onEnable() override { originalSource_ = nullptr; }
    void onStart() override;
    void onUpdate() override;
    void onDisable() override { originalSource_ = nullptr; }

    /// Each flame is one of these, by chance.
    std::vector<const Template*> flameTemplates;
    /// Half a spoke's step, and half of how far it may step up or down.
    float radius = 0.5f;
    float height = 0.5f;
    /// Steps to a spoke, and the seconds between them.
    int level = 10;
    float deltaTime = 0.1f;
    /// Seconds of burning.
    float duration = 8;
    /// How far a flame may stray up and sideways.
    float offsetHeight = 0.1f;
    float offsetPanel = 0.2f;
    float surfaceOffset = 0.01f;
    /// To each collider, twice a second.
    float Damage = 10;

private:
    struct Spoke {
        Vec3 position;
        Quat rotation;
        int place;
        int steps;
    };

    void extend();
    void spread(Spoke spoke, int step);
    /// False when there is no surface to step onto.
    bool forward(Spoke& spoke) const;
    bool bCreate(int step, int place) const;
    void placeFlame(const Spoke& spoke, int step) const;
    Vec3 offsetPos(Quat rotation) const;
    float getDuration(int step) const { return duration - 2 * static_cast<float>(step) * deltaTime; }
    void burn(Collider& collider);

    Handle<SceneObject> originalSource_;
    Handle<SoundSource> audio_;
    int count_ = 0;
    double startTime_ = 0;
    double damageTime_ = -kInfinity;
};

}  // namespace qv
