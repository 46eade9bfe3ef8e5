#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace qv {

class SceneObject;

/// The stored layout of the twelve touch controls, and where the controls are found. Each key holds twelve items in
/// the fixed control order, each item x|y|z: the local positions under "CustomUIPos", the local scales under
/// "CustomUIScale". An absent key means that half of the layout is the template's.
class CustomUILayout {
public:
    enum Control {
        AttackButton,
        JumpButton,
        ReloadButton,
        ZoomButton,
        RunButton,
        CrouchButton,
        LeftFireButton,
        ChatButton,
        ThrowableButton,
        WeaponSwitcher,
        PauseButton,
        Minimap,
        kCount
    };
    using Layout = std::array<Vec3, kCount>;

    static constexpr const char* kPositionKey = "CustomUIPos";
    static constexpr const char* kScaleKey = "CustomUIScale";
    /// The names of the controls' objects, in the order of the layout.
    static const std::array<const char*, kCount> kNames;

    static std::vector<std::string> format(const Layout& layout);
    /// Item k fills slot k; a slot whose item is missing or malformed keeps its fallback, and extra items are ignored.
    static Layout parse(const std::vector<std::string>& items, const Layout& fallback);

    /// The stored half, or the fallback where nothing usable is stored.
    static Layout storedPositions(const Layout& fallback);
    static Layout storedScales(const Layout& fallback);
    static void store(const Layout& positions, const Layout& scales);
    static void erase();

    /// The twelve controls in order, null where one is missing: the touch controls beneath the scene controller's
    /// touch root, the battle view's pause button and its minimap.
    static std::array<SceneObject*, kCount> controls();
    /// As the templates made them; remembered the first time the controls are seen in a run.
    static const Layout& defaultPositions();
    static const Layout& defaultScales();
    /// Remembers the controls' template layout, then lays the stored one over it; at the start of a battle.
    static void applyStored();
    static void apply(const Layout& positions, const Layout& scales);
    /// The touch controls as a whole, and one of them; nothing where they are missing.
    static void showTouchControls(bool show);
    static void showTouchControl(Control control, bool show);

private:
    static void rememberDefaults(const std::array<SceneObject*, kCount>& objects);

    static inline std::optional<Layout> defaultPositions_;
    static inline std::optional<Layout> defaultScales_;
    static inline std::array<bool, kCount> remembered_{};
};

}  // namespace qv
