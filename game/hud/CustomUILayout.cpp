/*
 * Moves the touch-control layout between live scene objects, vectors and stored strings.
 * applyStored shows the whole path: it finds the controls, records their untouched positions and
 * scales, reads the stored halves with those records as fallback, and writes the result to the
 * objects. The records are static and outlast the controls. They must be taken before anything
 * moves a control, or a moved place would pass for the default.
 */
#include "game/hud/CustomUILayout.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Text.h"
#include "engine/device/Device.h"
#include "engine/device/SettingsStore.h"
#include "game/battle/SceneController.h"
#include "game/foundation/util/PrefsX.h"
#include "game/hud/BattleView.h"

namespace qv {

// Must stay in the order of the Control enum, since controls() uses the same index for the name
// and the slot.
const std::array<const char*, CustomUILayout::kCount> CustomUILayout::kNames = {
    "AttackButton",   "JumpButton", "ReloadButton",    "ZoomButton",     "RunButton", "CrouchButton",
    "LeftFireButton", "ChatButton", "ThrowableButton", "WeaponSwitcher", "BtnPause",  "Minimap"};

namespace {

/// Three numbers joined by "|"; anything else is malformed.
std::optional<Vec3> parseItem(std::string_view item) {
    Vec3 value{0};
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t bar = item.find('|');
        // A bar must follow the first two numbers and must not follow the third: "1|2" fails at
        // axis 1 for want of a bar, and "1|2|3|4" fails at axis 2 because one is left over.
        if ((bar == std::string_view::npos) != (axis == 2)) return std::nullopt;
        const auto number = parseNumber<float>(item.substr(0, bar));
        if (!number) return std::nullopt;
        value[axis] = *number;
        item = bar == std::string_view::npos ? std::string_view() : item.substr(bar + 1);
    }
    return value;
}

SceneObject* touchRoot() {
    return SceneController::instance ? SceneController::instance->uiRootMobile.get() : nullptr;
}

}  // namespace

std::vector<std::string> CustomUILayout::format(const Layout& layout) {
    std::vector<std::string> items;
    for (const Vec3& value : layout) items.push_back(fmt::format("{}|{}|{}", value.x, value.y, value.z));
    return items;
}

CustomUILayout::Layout CustomUILayout::parse(const std::vector<std::string>& items, const Layout& fallback) {
    // Starting from the fallback means that a bad item needs no handling of its own: from "1|2|3"
    // and "x", slot 0 becomes (1, 2, 3) and the other slots keep their fallback.
    Layout layout = fallback;
    for (std::size_t k = 0; k < layout.size() && k < items.size(); ++k) {
        if (const auto value = parseItem(items[k])) layout[k] = *value;
    }
    return layout;
}

CustomUILayout::Layout CustomUILayout::storedPositions(const Layout& fallback) {
    return parse(PrefsX::GetStringArray(kPositionKey), fallback);
}

CustomUILayout::Layout CustomUILayout::storedScales(const Layout& fallback) {
    return parse(PrefsX::GetStringArray(kScaleKey), fallback);
}

void CustomUILayout::store(const Layout& positions, const Layout& scales) {
    // Held until the function returns, so that it spans both writes; a batch around only one would
    // split positions from scales.
    const SettingsStore::Batch bothHalves(Device::settings());
    PrefsX::SetStringArray(kPositionKey, format(positions));
    PrefsX::SetStringArray(kScaleKey, format(scales));
}

void CustomUILayout::erase() {
    const SettingsStore::Batch bothHalves(Device::settings());
    Device::settings().erase(kPositionKey);
    Device::settings().erase(kScaleKey);
}

std::array<SceneObject*, CustomUILayout::kCount> CustomUILayout::controls() {
    std::array<SceneObject*, kCount> objects{};
    if (SceneObject* root = touchRoot()) {
        // Runs through WeaponSwitcher itself, indices 0 to 9. A control that is to be found by
        // name beneath the touch root must therefore come before PauseButton in the enum.
        for (int k = 0; k < WeaponSwitcher + 1; ++k) objects[k] = root->findDescendant(kNames[k]);
    }
    // These two come from the battle view's own handles, so they are found even when there is no
    // touch root.
    if (BattleView* view = BattleView::instance.get()) {
        objects[PauseButton] = view->btnPause.get();
        objects[Minimap] = view->minimap.get();
    }
    return objects;
}

void CustomUILayout::rememberDefaults(const std::array<SceneObject*, kCount>& objects) {
    // Both optionals are filled even if no control is found, which lets the callers dereference
    // them without a test.
    if (!defaultPositions_) defaultPositions_.emplace();
    if (!defaultScales_) defaultScales_.emplace();
    for (int k = 0; k < kCount; ++k) {
        // Each control's template layout is taken the first time the control is seen, before anything moves it.
        if (!objects[k] || remembered_[k]) continue;
        (*defaultPositions_)[k] = objects[k]->localPosition();
        (*defaultScales_)[k] = objects[k]->localScale();
        // Kept per control, not once for all: a minimap that is missing on the first call is still
        // recorded on a later one, while the controls already seen keep their first values.
        remembered_[k] = true;
    }
}

const CustomUILayout::Layout& CustomUILayout::defaultPositions() {
    rememberDefaults(controls());
    return *defaultPositions_;
}

const CustomUILayout::Layout& CustomUILayout::defaultScales() {
    rememberDefaults(controls());
    return *defaultScales_;
}

void CustomUILayout::applyStored() {
    // Has to come before apply, both to record the controls unmoved and to fill the fallbacks
    // dereferenced in the next statement.
    rememberDefaults(controls());
    apply(storedPositions(*defaultPositions_), storedScales(*defaultScales_));
}

void CustomUILayout::apply(const Layout& positions, const Layout& scales) {
    const auto objects = controls();
    for (int k = 0; k < kCount; ++k) {
        if (!objects[k]) continue;
        objects[k]->setLocalPosition(positions[k]);
        objects[k]->setLocalScale(scales[k]);
    }
}

void CustomUILayout::showTouchControls(bool show) {
    if (SceneObject* root = touchRoot()) root->setActive(show);
}

void CustomUILayout::showTouchControl(Control control, bool show) {
    // The controls are looked up again on each call, so no pointer is kept here that could outlive
    // its object.
    if (SceneObject* object = controls()[control]) object->setActive(show);
}

}  // namespace qv
