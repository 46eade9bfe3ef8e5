#pragma once

#include "kit/effects/SoundSet.h"
#include "kit/events/RigComponent.h"

namespace qv {

/// Lets `Reload` start while the weapon on its object has room and a reserve, and refills it when that ends; a
/// reload that is cut short refills nothing. A shotgun's reload lasts as long as its shells take to go in.
class Reloader : public RigComponent {
public:
    /// The shells that a shotgun's reload would insert: its room, as far as the reserve holds.
    int shellsToLoad() const;

    float ReloadDuration = 2;
    /// A shotgun's: before the first shell, for each shell, and after the last.
    float shellLeadSeconds = 0.3f;
    float shellSeconds = 0.82f;
    float shellEndSeconds = 0.5f;
    SoundSet SoundReload;

protected:
    void bindEvents(qx_PlayerEventHandler& player) override;

    virtual bool CanStart_Reload();
    virtual void OnStart_Reload();
    virtual void OnStop_Reload();
    void playReloadSound() const;

private:
    bool isShotgun() const;

    double startTime_ = 0;
};

}  // namespace qv
