#pragma once

#include "kit/effects/SoundSet.h"
#include "kit/events/RigComponent.h"

namespace qv {

/// Lets `Reload` start while the weapon on its object has room and a reserve, and refills it when that ends.
class Reloader : public RigComponent {
public:
    float ReloadDuration = 2;
    SoundSet SoundReload;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;

    virtual void OnStart_Reload();
    virtual void OnStop_Reload();
    void playReloadSound() const;
};

}  // namespace qv
