#pragma once

#include "engine/core/Timer.h"

namespace qv {

/// A slot for at most one pending call on the game's clock: scheduling again replaces the call that waits.
/// A call that nothing will replace or cancel needs no slot; use the engine's `after`.
class qx_Timer {
public:
    void schedule(float seconds, Owner owner, std::function<void()> action) {
        pending_.cancel();
        pending_ = after(seconds, std::move(owner), std::move(action));
    }

    bool active() const { return pending_.active(); }
    void cancel() { pending_.cancel(); }

private:
    Timer pending_;
};

}  // namespace qv
