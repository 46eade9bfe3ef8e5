/*
 * Counts frames and, once more than half a second has passed, turns the count into a rate, stores
 * it in a ring of eight samples and rewrites the label. The ring feeds the check against the
 * standard rate.
 */
#include "game/foundation/Fps.h"

#include <numeric>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Heap.h"
#include "engine/device/Screen.h"
#include "engine/ui/Text.h"

namespace qv {
namespace {

constexpr double kSampleSeconds = 0.5;

}  // namespace

QV_COMPONENT(Fps, Component) {}

void Fps::onWake() {
    instance = this;
    lblFps = object().get<ui::Text>();
}

bool Fps::IsStandFPS() const {
    // Comparing sums saves the division: the eight samples must total at least 28 * 8 = 224.
    return std::accumulate(fpsArray_.begin(), fpsArray_.end(), 0.f) >= standardFPS * fpsArrayLen;
}

void Fps::FPSUpdate() {
    ++frames_;
    const double seconds = Time::realNow() - lastInterval_;
    if (seconds <= kSampleSeconds) return;
    // The exchange also restarts the count for the next sample; 31 frames in 0.52 seconds give
    // about 59.6.
    const auto fps = static_cast<float>(std::exchange(frames_, 0) / seconds);
    lastInterval_ = Time::realNow();
    fpsArray_[fpsIndex_] = fps;
    fpsIndex_ = (fpsIndex_ + 1) % fpsArrayLen;
    // The sample is already stored here, so IsStandFPS works without a label.
    if (!lblFps) return;
    lblFps->text = fmt::format("FPS:{:.2f}\n总内存：{:.2f}M\n堆内存：{:.2f}M\n w:{} h:{}", fps,
                               static_cast<float>(Device::usedMemoryMegabytes()), ByteToM(usedHeapBytes()),
                               Screen::width(), Screen::height());
}

}  // namespace qv
