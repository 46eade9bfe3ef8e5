#include "game/foundation/ui/PopupView.h"

#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/battle/SceneController.h"
#include "game/foundation/Main.h"
#include "game/foundation/util/SoundUtil.h"
#include "game/match/qx_MPMaster.h"
#include "game/player/qx_FPInput.h"
#include "kit/events/qx_FPPlayerEventHandler.h"

namespace qv {

SceneObject& PopupView::createPopup(std::string_view templatePath) {
    return instantiate(templatePath, &UIMgr::getUICanvasByLayer(UILayerType::Overlay));
}

void PopupView::dismiss() {
    object().setActive(false);
    object().destroy();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the copy outlives a replaced or dropped original.
void PopupView::run(Action action) {
    if (action) action();
}

Handle<qx_FPInput> PopupView::restControls() {
    // Outside a battle there is no hero; at its end the result box rests them for good.
    if (!Main::isPC()) return {};
    SceneObject* hero = SceneController::heroObject();
    auto* input = hero ? hero->get<qx_FPInput>() : nullptr;
    if (!input || !input->enabled()) return {};
    SceneController::setInputEnabled(hero, false);
    return input;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): taken from the box that is going.
void PopupView::giveControlsBack(Handle<qx_FPInput> rested) {
    qx_FPInput* input = rested.get();
    // A battle that has ended, or been left, keeps its controls at rest.
    if (!input || qx_MPMaster::Phase == qx_MPMaster::GamePhase::NotStarted ||
        SceneController::heroObject() != &input->object())
        return;
    // The dead get theirs back at the respawn.
    const auto* player = input->object().get<qx_FPPlayerEventHandler>();
    if (player && player->Dead.active()) return;
    SceneController::setInputEnabled(&input->object(), true);
}

void PopupView::setTitle(const std::string& title) {
    if (!title.empty()) part<ui::Text>("BG/TxtTitle").text = title;
}

void PopupView::wire(std::string_view button, const Action& member) {
    onClick(button, [&member] {
        SoundUtil::playUISound("click");
        run(member);
    });
}

}  // namespace qv
