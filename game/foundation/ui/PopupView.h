#pragma once

#include <functional>
#include <string>

#include "game/foundation/ui/BaseView.h"

namespace qv {

using Action = std::function<void()>;

/// What the modal boxes share: a "Mask" button behind a window "BG" with a title.
class PopupView : public BaseView {
public:
    /// Makes a box on the overlay layer.
    template <class T>
    static T& create() {
        return createPopup(T::kTemplate).template require<T>();
    }

    /// Destroys the box, if there is one, and empties the handle.
    template <class T>
    static void dismiss(Handle<T>& box) {
        if (const Handle<T> old = std::exchange(box, nullptr)) old->dismiss();
    }

    /// Takes a copy, since what the action does may well replace or drop the original while it runs.
    static void run(Action action);

protected:
    /// An empty title leaves the template's.
    void setTitle(const std::string& title);
    /// The button clicks audibly and runs whatever the member holds by then.
    void wire(std::string_view button, const Action& member);

private:
    static SceneObject& createPopup(std::string_view templatePath);
    void dismiss();
};

}  // namespace qv
