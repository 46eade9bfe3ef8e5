#pragma once

#include "engine/core/SceneObject.h"
#include "kit/effects/SoundSet.h"

namespace qv {

/// Something that lies in the level to be taken. Its child "Look" bobs and spins. Once taken it vanishes, and when
/// its sound has ended it goes for good, or until its respawner brings it back.
class Collectible : public Component {
public:
    bool depleted() const { return depleted_; }

    void onEnable() override;
    void onUpdate() override;

    SoundSet pickupSound;
    float bobHeight = 0;
    /// Degrees a second.
    float spinSpeed = 0;

protected:
    void deplete();
    void Remove();

private:
    void showChildren(bool show);

    double removalTime_ = 0;
    bool depleted_ = false;
};

}  // namespace qv
