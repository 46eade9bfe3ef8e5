#pragma once

#include <string_view>

#include "engine/core/SceneObject.h"

namespace qv {

class BaseView;

/// The index of each layer's container on the canvas; a later one covers the earlier.
enum class UILayerType { Game = 0, System = 1, Overlay = 2, Loading = 3 };

/// The UI root that every view and popup hangs under: the scene's "UIRoot", or one that is made on first use.
class UIMgr : public Component {
public:
    static inline Handle<UIMgr> instance;
    static inline Handle<SceneObject> uiRoot;
    static inline Handle<SceneObject> canvas;

    /// Without a view it only makes sure that there is a root.
    static void addViewToUIRoot(SceneObject* view, UILayerType layer);
    static SceneObject& getUICanvasByLayer(UILayerType layer);
    /// Whether the loading layer shows anything, such as the loading screen or the privacy notice, which lie over
    /// every view and box.
    static bool loadingLayerShown();
    static void setViewLayer(BaseView& view, int index);
    /// Destroys the views of the game layer, but for the one of that name, and all of the loading layer.
    static void clearAllView(std::string_view ignoreView = "");

    void onWake() override { instance = this; }
};

}  // namespace qv
