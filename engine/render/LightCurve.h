#pragma once

#include "engine/core/Component.h"
#include "engine/render/Curve.h"

namespace qv {

class Light;

/// Drives the intensity of its object's light: a blast's flash, a fire's flicker.
class LightCurve : public Component {
public:
    void onEnable() override;
    void onUpdate() override;

    Curve<float> intensity{1};
    float seconds = 1;
    bool loop = false;

private:
    Handle<Light> light_;
    double began_ = 0;
};

}  // namespace qv
