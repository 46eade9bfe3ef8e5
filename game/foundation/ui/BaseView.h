#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "game/foundation/ui/UIMgr.h"

namespace qv {

/// A screen or a panel of the game.
class BaseView : public Component {
public:
    /// What the menu shows in its top bar.
    std::string viewTitle;

    virtual void Open() {}
    virtual void Close() {}

    bool isOpen() const { return object().active(); }

protected:
    /// Makes a hidden view on a layer, named after its template.
    static SceneObject& createView(std::string_view templatePath, UILayerType layer);

    /// The component of the child at a path; a missing one is an `Error`.
    template <class T>
    T& part(std::string_view path) const {
        return object().require<T>(path);
    }

    /// Has the button at a path call a member of this view, or anything else that takes no argument.
    template <class Derived>
    void onClick(std::string_view path, void (Derived::*handler)()) {
        part<ui::Button>(path).clicked.connect(static_cast<Derived*>(this), handler);
    }
    void onClick(std::string_view path, std::function<void()> handler);
};

/// The life that all views share: made from `T::kTemplate` on first use, hidden until opened, and made anew after
/// their scene or `UIMgr::clearAllView` has destroyed them. T may declare its own `kLayer`.
template <class T>
class View : public BaseView {
public:
    static constexpr UILayerType kLayer = UILayerType::Game;

    /// Both are empty until the view is first asked for, and again once it has been destroyed.
    static inline Handle<T> instance;
    static inline Handle<SceneObject> view;

    static T& getInstance() {
        if (!instance) {
            view = createView(T::kTemplate, T::kLayer);
            instance = view->template require<T>();
        }
        return *instance;
    }

    /// Shows and fills it, unless it is already shown.
    void Open() override {
        if (isOpen()) return;
        object().setActive(true);
        showViewInfo();
    }
    void Close() override { object().setActive(false); }
    virtual void showViewInfo() {}
};

}  // namespace qv
