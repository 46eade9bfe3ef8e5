/*
 * Finds or makes the UI root on demand and hands out its layer containers, which are the children
 * of the root's first child. The root and canvas are kept in static handles, and
 * getUICanvasByLayer fills them whenever they are empty.
 */
#include "game/foundation/ui/UIMgr.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/foundation/ui/BaseView.h"
#include "game/foundation/util/SceneObjectUtil.h"

namespace qv {

QV_COMPONENT(UIMgr, Component) {}

void UIMgr::addViewToUIRoot(SceneObject* view, UILayerType layer) {
    SceneObject& container = getUICanvasByLayer(layer);
    if (view) view->setParent(&container, Keep::LocalPose);
}

bool UIMgr::loadingLayerShown() {
    // Asking must not build a root; without a canvas nothing can be shown.
    if (!canvas) return false;
    return std::ranges::any_of(getUICanvasByLayer(UILayerType::Loading).children(),
                               [](const SceneObject* cover) { return cover->active(); });
}

SceneObject& UIMgr::getUICanvasByLayer(UILayerType layer) {
    if (!uiRoot) uiRoot = World::find("UIRoot");
    if (!uiRoot) {
        uiRoot = instantiate("UI/UIRoot");
        uiRoot->setName("uiRoot");
    }
    if (!canvas) canvas = uiRoot->childAt(0);
    // The canvas needs a child for each layer, in the order of UILayerType; at throws if the index
    // is past the last.
    return *canvas->children().at(static_cast<int>(layer));
}

void UIMgr::setViewLayer(BaseView& view, int index) {
    view.object().setSiblingIndex(index);
}

// The System and Overlay layers are left alone, so an open popup outlives this.
void UIMgr::clearAllView(std::string_view ignoreView) {
    if (!canvas) return;
    SceneObjectUtil::removeAllChild(canvas->childAt(static_cast<int>(UILayerType::Game)), ignoreView);
    SceneObjectUtil::removeAllChild(canvas->childAt(static_cast<int>(UILayerType::Loading)));
}

}  // namespace qv
