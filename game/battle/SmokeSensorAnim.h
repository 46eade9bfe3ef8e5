#pragma once

#include "engine/core/Component.h"

namespace qv {

class MeshRenderer;

/// Blinks a smoke detector's diode: one interval on, one off.
class SmokeSensorAnim : public Component {
public:
    void onStart() override;

    float EmissionIntensity = 4;
    float FlashingInterval = 1;

private:
    void DiodeFlashing();

    Handle<MeshRenderer> diode_;
};

}  // namespace qv
