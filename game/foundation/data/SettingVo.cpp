/*
 * Turns a fixed table of screen sizes into the texts of the resolution list and an index into that
 * list, and reads the stored graphics quality; table, texts and index share one order.
 */
#include "game/foundation/data/SettingVo.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/device/Device.h"

namespace qv {
namespace {

constexpr PixelSize kResolutions[] = {{640, 480},  {800, 600},  {1176, 664},  {1280, 720},  {1360, 768}, {1366, 768},
                                      {1600, 900}, {1768, 992}, {1920, 1080}, {1920, 1200}, {2715, 1527}};

}  // namespace

std::optional<QualityLevel> SettingVo::storedQuality() {
    const auto level = Device::settings().getInt("GraphicsQuality", 0, static_cast<int>(QualityLevel::High));
    return level ? std::optional(static_cast<QualityLevel>(*level)) : std::nullopt;
}

std::span<const PixelSize> SettingVo::resolutions() {
    return kResolutions;
}

void SettingVo::initResolutionList() {
    resolutionList.clear();
    for (const PixelSize size : kResolutions) resolutionList.push_back(fmt::format("{} x {}", size.width, size.height));
}

void SettingVo::checkScreenResolution() {
    const auto* match = std::ranges::find(kResolutions, Screen::size());
    // A screen of 1280 x 720 gives index 3. With 11 sizes the fallback is 11 - 2 = 9, which is
    // 1920 x 1200.
    resolution =
        static_cast<int>(match != std::end(kResolutions) ? match - kResolutions : std::ssize(kResolutions) - 2);
}

}  // namespace qv
