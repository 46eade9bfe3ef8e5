#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"

namespace qv {
namespace ui {
class Text;
}  // namespace ui

/// Measures the frame rate in half-second samples and reports it in its object's text.
class Fps : public Component {
public:
    static constexpr int fpsArrayLen = 8;
    static constexpr int standardFPS = 28;

    static inline Handle<Fps> instance;
    /// The label that the figures are written to: the object's own text.
    Handle<ui::Text> lblFps;

    /// Whether the last samples reach the standard on average; one not yet taken counts as 0.
    bool IsStandFPS() const;
    static float ByteToM(std::int64_t byteCount) { return static_cast<float>(byteCount) / (1 << 20); }

    void onWake() override;
    void onUpdate() override { FPSUpdate(); }

private:
    void FPSUpdate();

    std::array<float, fpsArrayLen> fpsArray_{};
    int fpsIndex_ = 0;
    int frames_ = 0;
    double lastInterval_ = 0;
};

}  // namespace qv
