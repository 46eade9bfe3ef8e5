#pragma once

#include "engine/core/Component.h"

namespace qv {

/// The ears. Of several that run, the one enabled last hears; with none, the ears stay where they were.
class SoundListener : public Component {
public:
    static SoundListener* current();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace qv
