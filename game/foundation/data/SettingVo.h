#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "game/foundation/data/LanguageType.h"

namespace qv {

enum class QualityLevel { VeryLow = 0, Low = 1, Medium = 2, High = 3 };
enum class DifficultyLevel { Easy = 0, Normal = 1, Hard = 2 };

/// The player's settings. Whoever changes one also writes it to the settings store.
struct SettingVo {
    /// The sensitivity that is shown as 100 %, and the range of the sliders.
    static constexpr int kFullSensitivity = 9;
    static constexpr int kMinSensitivity = 1;
    static constexpr int kMaxSensitivity = 27;
    static constexpr int kHighFrameRate = 60;

    /// Nothing until the player, or the frame-rate probe, has chosen one.
    static std::optional<QualityLevel> storedQuality();
    /// The sizes that `resolutionList` names.
    static std::span<const PixelSize> resolutions();

    SettingVo() { initResolutionList(); }

    void initResolutionList();
    /// Selects the screen's present size in `resolutionList`, or the last entry but one when it is not listed.
    void checkScreenResolution();

    QualityLevel graphicsQuality = QualityLevel::Medium;
    LanguageType language = LanguageType::en;
    int highFrameRate = 1;
    int vSync = 0;
    /// 0 to 3: off, or 2, 4 or 8 samples.
    int antiAliasing = 0;
    /// An index into `resolutionList`.
    int resolution = 0;
    int mouseSensitivity = kFullSensitivity;
    int zoomSensitivity = kFullSensitivity;
    int sniperSensitivity = kFullSensitivity;
    float musicVolume = 1;
    int motionBlur = 0;
    bool windowDisplay = false;
    std::vector<std::string> resolutionList;

    // Not stored
    DifficultyLevel difficulty = DifficultyLevel::Easy;
    /// The share of the screen's size that a battle is drawn at.
    float screenRatio = 1;
};

}  // namespace qv
