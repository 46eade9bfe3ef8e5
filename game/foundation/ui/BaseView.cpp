/*
 * Puts template instances under the UI root and routes button clicks to handlers.
 */
#include "game/foundation/ui/BaseView.h"

#include "engine/core/Fields.h"
#include "engine/core/Template.h"

namespace qv {

QV_COMPONENT(BaseView, Component) {}

SceneObject& BaseView::createView(std::string_view templatePath, UILayerType layer) {
    SceneObject& view = instantiate(templatePath);
    // Without a slash, `npos + 1` wraps to 0 and the whole path is the name.
    view.setName(std::string(templatePath.substr(templatePath.rfind('/') + 1)));
    UIMgr::addViewToUIRoot(&view, layer);
    // Were it left active, `View::Open` would return before `showViewInfo`.
    view.setActive(false);
    return view;
}

void BaseView::onClick(std::string_view path, std::function<void()> handler) {
    part<ui::Button>(path).clicked.connect(this, std::move(handler));
}

}  // namespace qv
