/*
 * Makes a tip from a template, scales it through a timed sequence and destroys it at the end. No
 * tip is remembered here, so a new one neither replaces nor waits for an earlier one. Both kinds
 * run on the real clock.
 */
#include "game/foundation/ui/PopupTips.h"

#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"
#include "game/foundation/ui/UIMgr.h"
#include "game/hud/BattleView.h"

namespace qv {
namespace {

constexpr Vec3 kSmallTip{0.2f};
constexpr Vec3 kSmallDigit{0.3f};

SceneObject& makeTip(SceneObject& parent, const std::string& txtInfo, int fontSize, int offsetY) {
    SceneObject& tip = instantiate("Prefab/UI/PopupTips/PopupTipsView/PopupTxtTips", &parent);
    tip.setLocalPosition({0, offsetY, 0});
    // The template needs a text on it or below it, active or not.
    ui::Text& text = *tip.getInChildren<ui::Text>(Inactive::Include);
    text.text = txtInfo;
    text.fontSize = static_cast<float>(fontSize);
    return tip;
}

}  // namespace

void PopupTips::showTxtTips(const std::string& txtInfo, int fontSize, int offsetY) {
    SceneObject& tip = makeTip(UIMgr::getUICanvasByLayer(UILayerType::Overlay), txtInfo, fontSize, offsetY);
    tip.setLocalScale(kSmallTip);
    // The steps last 0.3 + 0.5 + 0.5 = 1.3 in all.
    Tween(tip, Clock::Real)
        .scale(tip, kOne, 0.3f, Ease::OutBack)
        .wait(0.5f)
        .scale(tip, kSmallTip, 0.5f, Ease::InOutSine)
        .call([&tip] { tip.destroy(); });
}

/// The digits belong to the battle's HUD, so that they hide and go with it.
void PopupTips::showCDTimeTips(const std::string& txtInfo, int fontSize, int offsetY) {
    // Without a battle view or its layer the digit goes on the overlay instead.
    SceneObject* hudLayer = BattleView::instance ? BattleView::instance->dynamicLayer.get() : nullptr;
    SceneObject& parent = hudLayer ? *hudLayer : UIMgr::getUICanvasByLayer(UILayerType::Overlay);
    SceneObject& tip = makeTip(parent, txtInfo, fontSize, offsetY);
    // The first step has no length, so the digit is at full size at once, and it is gone after 0.4
    // + 0.2 = 0.6.
    Tween(tip, Clock::Real)
        .scale(tip, kOne, 0, Ease::Linear)
        .wait(0.4f)
        .scale(tip, kSmallDigit, 0.2f, Ease::InSine)
        .call([&tip] { tip.destroy(); });
}

}  // namespace qv
