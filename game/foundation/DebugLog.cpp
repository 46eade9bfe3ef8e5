/*
 * Builds a text of device figures at most twice a second and draws it over a dark field in the
 * front layer. The update stores the text and the drawing only reads it, so the costly queries are
 * not repeated for each drawing.
 */
#include "game/foundation/DebugLog.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Heap.h"
#include "engine/device/Screen.h"
#include "engine/ui/Gui.h"
#include "game/foundation/Main.h"

namespace qv {
namespace {

constexpr double kRefreshSeconds = 0.5;
constexpr float kReferenceDpi = 295;
constexpr Vec2 kFieldSize{250, 70};
constexpr float kFontSize = 14;
/// OpenGL ES has no way to ask.
constexpr int kGraphicsMemory = 0;

}  // namespace

QV_COMPONENT(DebugLog, Component) {}

void DebugLog::onUpdate() {
    if (Time::realNow() - lastCalculateTime_ < kRefreshSeconds) return;
    lastCalculateTime_ = Time::realNow();
    // The frame rate comes from the latest frame alone, not an average: a delta of 0.02 seconds
    // shows 50.00. The shift by 20 turns bytes into megabytes.
    report_ = fmt::format("系统显存:{} 系统内存:{} 核心数:{}\n总内存:{} 总保留内存:{}\nFPS: {:.2f}\ndpi:{}",
                          kGraphicsMemory, Device::memoryMegabytes(), Device::processorCount(), usedHeapBytes() >> 20,
                          Device::usedMemoryMegabytes(), 1 / Time::realDelta(), Screen::dpi());
}

void DebugLog::onGui() {
    // Keeps the field's physical size similar on dense mobile screens: 590 dpi gives a factor of
    // 2, a 500 by 140 field and a font of 28. A density of zero or less leaves the factor at 1.
    const float uiSize = Main::isMobile() && Screen::dpi() > 0 ? Screen::dpi() / kReferenceDpi : 1;
    const Rect field{0, 0, kFieldSize.x * uiSize, kFieldSize.y * uiSize};
    const ui::Gui gui(ui::GuiLayer::Front);
    gui.fill(field, kBlack.withAlpha(0.6f));
    gui.label(field, report_, {.fontSize = std::trunc(kFontSize * uiSize), .align = ui::Align::TopLeft});
}

}  // namespace qv
