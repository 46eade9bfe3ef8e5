#include "game/foundation/ui/PopupView.h"

#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/foundation/util/SoundUtil.h"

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
