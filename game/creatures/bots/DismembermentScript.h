#pragma once

#include "engine/assets/Material.h"
#include "engine/core/Template.h"
#include "kit/bots/HitBox.h"
#include "kit/effects/SoundSet.h"

namespace qv {
class Renderer;
}

namespace qv::Vireon {

/// Takes a part off a bot that dies of a strong enough hit to it. That, and nothing else, counts as a headshot.
class DismembermentScript : public Component {
public:
    bool isEnabled = true;
    /// Its object is the part that goes.
    Handle<HitBox> myHitBox;
    Tenths damageMinimum = 1;
    /// The damaged look.
    Handle<Renderer> myRenderer;
    std::vector<MaterialPtr> materialSet;
    /// One is shown when the part goes, the other at any other death.
    const Template* effect = nullptr;
    const Template* dieEffect = nullptr;
    Handle<SceneObject> effectSpawn;
    SoundSet dieSound;

    void OnAIDeath();

private:
    void dismember();
    void showGore(const Template& gore, float below) const;
};

}  // namespace qv::Vireon
