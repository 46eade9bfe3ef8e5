#include "game/foundation/ui/PopupView.h"

#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/battle/SceneController.h"
#include "game/foundation/Main.h"
#include "game/foundation/util/SoundUtil.h"

namespace qv {

SceneObject& PopupView::createPopup(std::string_view templatePath) {
    SceneObject& box = instantiate(templatePath);
    UIMgr::addViewToUIRoot(&box, UILayerType::Overlay);
    return box;
}

void PopupView::dismiss() {
    object().setActive(false);
    object().destroy();
}

bool PopupView::backKeyOverBoxes() {
    if (!UIMgr::canvas) return false;
    const std::vector<SceneObject*> boxes = UIMgr::getUICanvasByLayer(UILayerType::Overlay).children();
    // The last child is drawn on top.
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
        if (!(*box)->active() || !(*box)->get<PopupView>()) continue;
        if (ui::Button* mask = (*box)->get<ui::Button>("Mask")) mask->clicked.emit();
        return true;
    }
    return false;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the copy outlives a replaced or dropped original.
void PopupView::run(Action action) {
    if (action) action();
}

Handle<SceneController> PopupView::restControls() {
    // A phone's fingers reach the box beside the touch controls.
    if (!Main::isPC() || !SceneController::instance) return {};
    SceneController::instance->holdControls();
    return SceneController::instance;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): taken from the box that is going.
void PopupView::giveControlsBack(Handle<SceneController> held) {
    // A battle that has been left has nothing to give back.
    if (SceneController* battle = held.get()) battle->releaseControls();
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
